#include "plugin/lv2/inline_display.h"

#include <cairo.h>

#include <algorithm>

namespace amberlow::lv2 {

namespace {

constexpr int kMaxWidth = static_cast<int>(GainReductionHistory::kLength);
// The shortest picture worth drawing, and the width-to-height ratio asked for.
constexpr int kMinHeight = 16;
constexpr int kWidthPerHeight = 3;
constexpr double kGridStepDb = 6.0;

struct Colour {
    double red, green, blue, alpha;
};
// The panel's dark face, its faint scale lines, and the amber of the reduction.
constexpr Colour kFace{0.09, 0.08, 0.07, 1.0};
constexpr Colour kGrid{1.0, 1.0, 1.0, 0.15};
constexpr Colour kFill{0.95, 0.62, 0.18, 0.55};
constexpr Colour kEdge{1.0, 0.78, 0.35, 1.0};

void setColour(cairo_t* cairo, const Colour& c) {
    cairo_set_source_rgba(cairo, c.red, c.green, c.blue, c.alpha);
}

// Using cairo's C interface by hand: one owner for the context and its surface.
struct CairoDrawing {
    cairo_surface_t* surface;
    cairo_t* context;
    ~CairoDrawing() {
        cairo_destroy(context);
        cairo_surface_flush(surface);
        cairo_surface_destroy(surface);
    }
};

} // namespace

InlineDisplayImage* InlineDisplay::render(std::uint32_t maxWidth, std::uint32_t maxHeight) {
    const int width = static_cast<int>(std::min<std::uint32_t>(maxWidth, kMaxWidth));
    const int height = std::min({static_cast<int>(std::min<std::uint32_t>(maxHeight, kMaxHeight)),
                                 std::max(kMinHeight, width / kWidthPerHeight)});
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    if (!pixels_) {
        pixels_ = std::make_unique<unsigned char[]>(
            static_cast<std::size_t>(
                cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, kMaxWidth)) *
            kMaxHeight);
    }
    draw(width, height);
    return &image_;
}

void InlineDisplay::draw(int width, int height) {
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        pixels_.get(), CAIRO_FORMAT_ARGB32, width, height, stride);
    CairoDrawing drawing{surface, cairo_create(surface)};
    cairo_t* cairo = drawing.context;
    image_ = {pixels_.get(), width, height, stride};

    setColour(cairo, kFace);
    cairo_paint(cairo);

    const double pixelsPerDb = height / kScaleDb;
    cairo_set_line_width(cairo, 1.0);
    setColour(cairo, kGrid);
    for (double db = kGridStepDb; db < kScaleDb; db += kGridStepDb) {
        const double y = static_cast<int>(db * pixelsPerDb) + 0.5;
        cairo_move_to(cairo, 0.0, y);
        cairo_line_to(cairo, width, y);
    }
    cairo_stroke(cairo);

    // The outline of the reduction, one point a column from the newest at the right edge.
    cairo_move_to(cairo, width, 0.0);
    for (int x = width - 1; x >= 0; --x) {
        const double db = std::clamp<double>(history_.point(width - 1 - x), 0.0, kScaleDb);
        cairo_line_to(cairo, x + 0.5, db * pixelsPerDb);
    }
    cairo_line_to(cairo, 0.0, 0.0);
    cairo_close_path(cairo);
    setColour(cairo, kFill);
    cairo_fill_preserve(cairo);
    setColour(cairo, kEdge);
    cairo_set_line_width(cairo, 1.5);
    cairo_stroke(cairo);
}

} // namespace amberlow::lv2
