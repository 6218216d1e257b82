/*
 * Draws a LevelTrace as a PNG with cairo. It has a title block, an upper panel of input and output
 * RMS per window on a fixed -60 to 0 dB scale, and a lower panel of the gain reduction worked out
 * from those levels, whose deepest value sets that panel's scale. Panel turns times and levels
 * into pixels, drawGrid lays down the lines and labels, and drawCurve strokes one series.
 * drawLevelPlot computes the layout and answers cairo's status as text.
 */
#include "host/audio/level_plot.h"

#include "host/audio/level_trace.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 1200;
constexpr int kHeight = 680;
constexpr double kLeft = 80.0;
constexpr double kRight = 30.0;
constexpr double kTop = 88.0;
constexpr double kPanelGap = 56.0;
constexpr double kBottom = 48.0;
// The two panels share 680 - 88 - 56 - 48 = 488 pixels of height: 302.56 for levels and 185.44 for
// gain reduction.
constexpr double kLevelPanelShare = 0.62;

// Levels below this are drawn along the bottom of the level panel.
constexpr double kLevelFloorDb = -60.0;
// Below this input level the level ratio says nothing about the compressor's gain.
constexpr double kReductionInputFloorDb = -60.0;

struct Rgb {
    double red, green, blue;
};
constexpr Rgb kInkColour{0.15, 0.15, 0.15};
constexpr Rgb kGridColour{0.85, 0.85, 0.85};
constexpr Rgb kInputColour{0.62, 0.62, 0.62};
constexpr Rgb kOutputColour{0.88, 0.45, 0.08};
constexpr Rgb kReductionColour{0.20, 0.38, 0.75};

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// A rectangle of the picture with a time axis across and a dB axis up.
struct Panel {
    double left, top, width, height;
    double seconds;
    double lowDb, highDb;

    // No clamping here, so a time beyond seconds lands right of the panel; seconds must not be
    // zero.
    double x(double time) const { return left + width * time / seconds; }
    // The clamp puts -infinity from a silent window on the bottom edge and anything above highDb
    // on the top one; -30 dB on the -60 to 0 panel lands halfway down.
    double y(double db) const {
        return top + height * (highDb - std::clamp(db, lowDb, highDb)) / (highDb - lowDb);
    }
};

void setColour(cairo_t* cr, const Rgb& colour) {
    cairo_set_source_rgb(cr, colour.red, colour.green, colour.blue);
}

// Writes text with its left (align 0), centre (0.5) or right end (1) at x and its baseline at y.
void text(cairo_t* cr, const std::string& words, double x, double y, double align = 0.0,
          double size = 13.0, bool bold = false) {
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, words.c_str(), &extents);
    // x_advance is the typeset width of the text, so align 1 moves the start left by the whole
    // width and 0.5 by half of it.
    cairo_move_to(cr, x - align * extents.x_advance, y);
    cairo_show_text(cr, words.c_str());
}

// A step between time ticks that gives at most about ten of them.
double timeStep(double seconds) {
    // Takes the first step that gives at most ten intervals: for 45 s, step 2 gives 22.5 and step
    // 5 gives 9, so 5 s.
    for (double step :
         {0.1, 0.2, 0.5, 1.0, 2.0, 5.0, 10.0, 15.0, 30.0, 60.0, 120.0, 300.0, 600.0}) {
        if (seconds / step <= 10.0) {
            return step;
        }
    }
    // Beyond 6000 s the step stays at 30 minutes, and more than ten ticks appear.
    return 1800.0;
}

std::string timeLabel(double time, double step) {
    char label[32];
    // From a one-minute step up, labels show minutes:seconds of the truncated time, so 150 s reads
    // 2:30.
    if (step >= 60.0) {
        std::snprintf(label, sizeof(label), "%d:%02d", static_cast<int>(time) / 60,
                      static_cast<int>(time) % 60);
    } else {
        std::snprintf(label, sizeof(label), "%g s", time);
    }
    return label;
}

void drawGrid(cairo_t* cr, const Panel& panel, double dbStep) {
    cairo_set_line_width(cr, 1.0);
    // Walks down from highDb; the 1e-9 slack keeps the lowest line when repeated subtraction lands
    // a hair below lowDb.
    for (double db = panel.highDb; db >= panel.lowDb - 1e-9; db -= dbStep) {
        setColour(cr, kGridColour);
        // Rounding to a whole pixel and adding 0.5 puts the 1-pixel line on one pixel column or
        // row instead of spreading it over two.
        cairo_move_to(cr, panel.left, std::round(panel.y(db)) + 0.5);
        cairo_line_to(cr, panel.left + panel.width, std::round(panel.y(db)) + 0.5);
        cairo_stroke(cr);
        setColour(cr, kInkColour);
        char label[32];
        std::snprintf(label, sizeof(label), "%g dB", db);
        text(cr, label, panel.left - 8.0, panel.y(db) + 4.0, 1.0, 11.0);
    }
    const double step = timeStep(panel.seconds);
    // Times build up by repeated addition (0.1 is not exact), so the same slack keeps the last
    // tick.
    for (double time = 0.0; time <= panel.seconds + 1e-9; time += step) {
        setColour(cr, kGridColour);
        cairo_move_to(cr, std::round(panel.x(time)) + 0.5, panel.top);
        cairo_line_to(cr, std::round(panel.x(time)) + 0.5, panel.top + panel.height);
        cairo_stroke(cr);
        setColour(cr, kInkColour);
        text(cr, timeLabel(time, step), panel.x(time), panel.top + panel.height + 16.0, 0.5, 11.0);
    }
    // The frame is stroked in the ink colour set for the last label.
    cairo_rectangle(cr, panel.left + 0.5, panel.top + 0.5, panel.width, panel.height);
    cairo_stroke(cr);
}

// Draws a line through the windows' values; a window without a value breaks the line.
template <typename Value>
void drawCurve(cairo_t* cr, const Panel& panel, const std::vector<LevelTrace::Window>& windows,
               double windowSeconds, const Rgb& colour, Value value) {
    setColour(cr, colour);
    cairo_set_line_width(cr, 1.4);
    bool drawing = false;
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const double db = value(windows[i]);
        // A NaN lifts the pen: the next valid window starts a new subpath instead of joining
        // across the gap.
        if (std::isnan(db)) {
            drawing = false;
            continue;
        }
        // Each value sits at the middle of its window: with 0.01 s windows, window 3 is drawn at
        // 0.035 s.
        const double x = panel.x((static_cast<double>(i) + 0.5) * windowSeconds);
        if (drawing) {
            cairo_line_to(cr, x, panel.y(db));
        } else {
            cairo_move_to(cr, x, panel.y(db));
            drawing = true;
        }
    }
    cairo_stroke(cr);
}

void legendEntry(cairo_t* cr, double x, double y, const Rgb& colour, const std::string& words) {
    setColour(cr, colour);
    cairo_set_line_width(cr, 3.0);
    cairo_move_to(cr, x, y - 4.0);
    cairo_line_to(cr, x + 22.0, y - 4.0);
    cairo_stroke(cr);
    setColour(cr, kInkColour);
    text(cr, words, x + 28.0, y, 0.0, 12.0);
}

} // namespace

std::string drawLevelPlot(const LevelTrace& trace, const PlotLabels& labels,
                          const std::filesystem::path& path) {
    const std::vector<LevelTrace::Window> windows = trace.windows();
    const double windowSeconds = trace.windowSeconds();
    // At least one window long, so an empty trace still gives Panel a nonzero time span.
    const double seconds =
        std::max(windowSeconds, static_cast<double>(windows.size()) * windowSeconds);

    // Output minus input, less the plug-in's output gain, capped at 0 dB. With input -12, output
    // -15 and gain 6 the result is -15 + 12 - 6 = -9 dB. Quiet or silent input gives NaN, which
    // breaks the curve.
    const auto reduction = [&labels](const LevelTrace::Window& window) {
        return window.inputDb < kReductionInputFloorDb
                   ? NAN
                   : std::fmin(0.0, window.outputDb - window.inputDb - labels.outputGainDb);
    };
    // deepest starts at 0, so a trace with no measurable window keeps the smallest range.
    double deepest = 0.0;
    for (const LevelTrace::Window& window : windows) {
        const double db = reduction(window);
        deepest = std::isnan(db) ? deepest : std::fmin(deepest, db);
    }
    // Rounds the deepest reduction out to a multiple of 6 dB, kept between 6 and 48. A deepest of
    // -9 dB gives 6 * ceil(1.5) = 12, so the panel spans -12 to 0. Deeper values are clamped by
    // Panel::y onto the bottom edge.
    const double reductionRange = std::clamp(6.0 * std::ceil(-deepest / 6.0), 6.0, 48.0);

    const double width = kWidth - kLeft - kRight;
    const double panels = kHeight - kTop - kPanelGap - kBottom;
    const Panel levels{kLeft, kTop, width, panels * kLevelPanelShare, seconds, kLevelFloorDb, 0.0};
    const Panel gain{kLeft,   kTop + levels.height + kPanelGap,
                     width,   panels - levels.height,
                     seconds, -reductionRange,
                     0.0};

    // RGB24 has no alpha, and the white paint below fills the whole picture as background.
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight),
                    cairo_surface_destroy);
    Context context(cairo_create(surface.get()), cairo_destroy);
    cairo_t* cr = context.get();
    cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
    cairo_paint(cr);

    setColour(cr, kInkColour);
    text(cr, labels.program, kLeft, 30.0, 0.0, 20.0, true);
    text(cr, labels.controls, kLeft, 54.0, 0.0, 14.0);
    char resolution[64];
    // Shows the window as it now stands: after one merge, a 10 ms trace reports 20 ms.
    std::snprintf(resolution, sizeof(resolution), "RMS per %g ms", windowSeconds * 1000.0);
    text(cr, resolution, kWidth - kRight, kTop - 10.0, 1.0, 12.0);

    drawGrid(cr, levels, 12.0);
    // A 12 dB step above 24 dB of range, 6 dB otherwise; both 48 and 24 dB then get four
    // intervals.
    drawGrid(cr, gain, reductionRange > 24.0 ? 12.0 : 6.0);
    drawCurve(cr, levels, windows, windowSeconds, kInputColour,
              [](const LevelTrace::Window& window) { return window.inputDb; });
    drawCurve(cr, levels, windows, windowSeconds, kOutputColour,
              [](const LevelTrace::Window& window) { return window.outputDb; });
    // The reduction lambda is the same one that set the range, so the curve and its scale agree.
    drawCurve(cr, gain, windows, windowSeconds, kReductionColour, reduction);

    legendEntry(cr, levels.left, levels.top - 10.0, kInputColour, "input level (dBFS)");
    legendEntry(cr, levels.left + 180.0, levels.top - 10.0, kOutputColour, "output level (dBFS)");
    legendEntry(cr, gain.left, gain.top - 10.0, kReductionColour,
                "gain reduction, computed by the host: output level - input level - Output gain");

    // Flushing finishes pending drawing on the surface before it is written out.
    cairo_surface_flush(surface.get());
    const cairo_status_t status = cairo_surface_write_to_png(surface.get(), path.string().c_str());
    // An empty text means success; otherwise cairo's own wording for the status.
    return status == CAIRO_STATUS_SUCCESS ? std::string() : cairo_status_to_string(status);
}
