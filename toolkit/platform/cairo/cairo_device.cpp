/*
 * Carries out the platform drawing device on a cairo image surface, turning each call into a few
 * cairo operations with antialiasing off so that fills and lines cover whole pixels. Pen, brush,
 * text colours, font and clip are only stored by their setters and applied by each drawing call.
 * Text arrives as Windows-1252, is converted to UTF-8, then measured and placed by pixel rounding.
 * Images are painted through paintSurface; keyed and scaled drawing first build a separate ARGB
 * copy whose key pixels are transparent.
 */
#include "toolkit/platform/cairo/cairo_device.h"

#include "toolkit/platform/cairo/cairo_image.h"
#include "toolkit/platform/cairo/windows1252.h"
#include "toolkit/platform/line_steps.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace toolkit::cairo {

namespace {

void addRect(cairo_t* cr, const CRect& r) {
    cairo_rectangle(cr, r.left, r.top, r.width(), r.height());
}

// Flushes first so that pending cairo drawing is in memory before the bytes are read. Points
// outside the surface read as black. The 32-bit pixel is copied out whole and red, green and blue
// are taken from bits 16–23, 8–15 and 0–7.
CColor readPixel(cairo_surface_t* surface, CPoint p) {
    cairo_surface_flush(surface);
    if (p.h < 0 || p.v < 0 || p.h >= cairo_image_surface_get_width(surface) ||
        p.v >= cairo_image_surface_get_height(surface)) {
        return kColorBlack;
    }
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::uint32_t value = 0;
    std::memcpy(&value, data + cairo_image_surface_get_stride(surface) * p.v + 4 * p.h, 4);
    return CColor{static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
                  static_cast<std::uint8_t>(value), 255};
}

} // namespace

// The int32 cast truncates toward zero. Example: left 10, right 110, advance 31, centred gives 10
// + 69 / 2 = 44.5, which becomes 44.
double alignedLeft(double advance, const CRect& rect, std::int32_t align) {
    double x = rect.left;
    if (align == kAlignCenter) {
        x = rect.left + (rect.width() - advance) / 2.0;
    } else if (align == kAlignRight) {
        x = rect.right - advance;
    }
    return static_cast<double>(static_cast<std::int32_t>(x));
}

// Takes its own reference to the surface, so the caller may drop its reference afterwards.
CairoDevice::CairoDevice(cairo_surface_t* surface, std::optional<CRect> systemClip)
    : surface_(cairo_surface_reference(surface)), cr_(cairo_create(surface)),
      systemClip_(systemClip) {
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_FULL);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    cairo_set_font_options(cr_, options);
    cairo_font_options_destroy(options);
    applyClip();
}

CairoDevice::~CairoDevice() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void CairoDevice::setSource(CColor color) {
    cairo_set_source_rgb(cr_, color.red / 255.0, color.green / 255.0, color.blue / 255.0);
}

// Each clip starts from no clip and intersects the system clip and then the set clip, so setClip
// can narrow drawing but never widen it beyond systemClip_.
void CairoDevice::applyClip() {
    cairo_reset_clip(cr_);
    if (systemClip_) {
        addRect(cr_, *systemClip_);
        cairo_clip(cr_);
    }
    if (clip_) {
        addRect(cr_, *clip_);
        cairo_clip(cr_);
    }
}

void CairoDevice::setPen(CColor color, std::int32_t width) {
    pen_ = color;
    penWidth_ = std::max(1, width);
}

// Nothing here can fail, so the result is always true.
bool CairoDevice::setBrush(CColor color) {
    brush_ = color;
    return true;
}

void CairoDevice::setFont(const FontChoice& font) {
    font_ = font;
}

void CairoDevice::setTextColor(CColor color) {
    textColor_ = color;
}

void CairoDevice::setTextBackground(CColor color) {
    textBackground_ = color;
}

// Replaces the previous set clip rather than intersecting with it.
void CairoDevice::setClip(const CRect& rect) {
    clip_ = rect;
    applyClip();
}

void CairoDevice::moveTo(CPoint p) {
    position_ = p;
}

// Each step of the line adds a penWidth_-square whose top-left sits half pixels up and left, and
// all the squares are filled at once. Example: width 3 gives half 1, a 3x3 square centred on each
// step; width 4 also gives half 1, so the extra row and column fall below and to the right.
void CairoDevice::lineTo(CPoint p) {
    const std::int32_t half = (penWidth_ - 1) / 2;
    platform::forEachLineStep(position_, p, [&](CPoint at) {
        cairo_rectangle(cr_, at.h - half, at.v - half, penWidth_, penWidth_);
    });
    setSource(pen_);
    cairo_fill(cr_);
    position_ = p;
}

void CairoDevice::fillRect(const CRect& rect) {
    if (rect.width() <= 0 || rect.height() <= 0) {
        return;
    }
    addRect(cr_, rect);
    setSource(brush_);
    cairo_fill(cr_);
}

// A weight of 700 or more selects bold. Runs before every measurement because setFont only stores
// the choice.
void CairoDevice::selectFont() {
    cairo_select_font_face(cr_, font_.face,
                           font_.italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                           font_.weight >= 700 ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr_, font_.size);
}

double CairoDevice::utf8Advance(const std::string& utf8) {
    selectFont();
    cairo_text_extents_t extents{};
    cairo_text_extents(cr_, utf8.c_str(), &extents);
    return extents.x_advance;
}

double CairoDevice::textAdvance(const char* text) {
    return utf8Advance(windows1252ToUtf8(text));
}

double CairoDevice::textLeft(const char* text, const CRect& rect, std::int32_t align) {
    return alignedLeft(textAdvance(text), rect, align);
}

// The clip to rect and the font selection sit between save and restore, so neither outlasts this
// call. Example: rect top 0, height 20, ascent 11, descent 3 gives line height 14, top 3 and
// baseline int(14.5) = 14.
void CairoDevice::drawText(const char* text, const CRect& rect, std::int32_t align, bool opaque) {
    const std::string utf8 = windows1252ToUtf8(text);
    cairo_save(cr_);
    addRect(cr_, rect);
    cairo_clip(cr_);
    const double advance = utf8Advance(utf8);
    const double x = alignedLeft(advance, rect, align);
    cairo_font_extents_t font{};
    cairo_font_extents(cr_, &font);
    const double lineHeight = font.ascent + font.descent;
    const double top = static_cast<std::int32_t>(rect.top + (rect.height() - lineHeight) / 2.0);
    const double baseline = static_cast<std::int32_t>(top + font.ascent + 0.5);
    // The background spans the rounded advance and the rounded line height, starting at the text's
    // own left, not the whole rect.
    if (opaque) {
        setSource(textBackground_);
        cairo_rectangle(cr_, x, top, static_cast<std::int32_t>(advance + 0.5),
                        static_cast<std::int32_t>(lineHeight + 0.5));
        cairo_fill(cr_);
    }
    setSource(textColor_);
    cairo_move_to(cr_, x, baseline);
    cairo_show_text(cr_, utf8.c_str());
    // The underline is one pixel high, one pixel below the baseline, and uses the text colour set
    // just above.
    if (font_.underline) {
        cairo_rectangle(cr_, x, baseline + 1, static_cast<std::int32_t>(advance + 0.5), 1);
        cairo_fill(cr_);
    }
    cairo_restore(cr_);
}

// Offsets the source so that its point src lands on dest's top-left corner. Nearest filtering
// copies pixels one to one, and the clip limits painting to dest.
void CairoDevice::paintSurface(cairo_surface_t* source, const CRect& dest, CPoint src,
                               double alpha) {
    if (dest.width() <= 0 || dest.height() <= 0) {
        return;
    }
    cairo_save(cr_);
    cairo_set_source_surface(cr_, source, dest.left - src.h, dest.top - src.v);
    cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_NEAREST);
    addRect(cr_, dest);
    cairo_clip(cr_);
    cairo_paint_with_alpha(cr_, alpha);
    cairo_restore(cr_);
}

// Requires source to be a CairoDevice; only its surface is used.
void CairoDevice::copyFrom(platform::Device& source, const CRect& dest, CPoint src) {
    paintSurface(static_cast<CairoDevice&>(source).surface_, dest, src, 1.0);
}

void CairoDevice::drawImage(const platform::Image& image, const CRect& dest, CPoint src) {
    paintSurface(static_cast<const CairoImage&>(image).surface(), dest, src, 1.0);
}

namespace {

// A copy of area of pixels in which the key colour is transparent; what lies outside the image
// counts as key.
cairo_surface_t* keyedCopy(cairo_surface_t* pixels, const CRect& area, CColor key) {
    const std::int32_t width = cairo_image_surface_get_width(pixels);
    const std::int32_t height = cairo_image_surface_get_height(pixels);
    cairo_surface_t* masked =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, area.width(), area.height());
    cairo_surface_flush(masked);
    unsigned char* data = cairo_image_surface_get_data(masked);
    const int stride = cairo_image_surface_get_stride(masked);
    for (std::int32_t y = 0; y < area.height(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + stride * y);
        for (std::int32_t x = 0; x < area.width(); ++x) {
            const CPoint at(area.left + x, area.top + y);
            const bool inside = at.h >= 0 && at.v >= 0 && at.h < width && at.v < height;
            const CColor c = inside ? readPixel(pixels, at) : key;
            row[x] = c.sameRgb(key) ? 0u
                                    : 0xFF000000u | (std::uint32_t{c.red} << 16) |
                                          (std::uint32_t{c.green} << 8) | c.blue;
        }
    }
    cairo_surface_mark_dirty(masked);
    return masked;
}

} // namespace

void CairoDevice::drawImageKeyed(const platform::Image& image, const CRect& dest, CPoint src,
                                 CColor key) {
    if (dest.width() <= 0 || dest.height() <= 0) {
        return;
    }
    // The area read from the image has dest's size and starts at src, so it is painted at dest
    // with no further offset.
    cairo_surface_t* masked =
        keyedCopy(static_cast<const CairoImage&>(image).surface(),
                  CRect(src.h, src.v, src.h + dest.width(), src.v + dest.height()), key);
    paintSurface(masked, dest, CPoint(), 1.0);
    cairo_surface_destroy(masked);
}

void CairoDevice::drawImageScaled(const platform::Image& image, const CRect& dest,
                                  const CRect& source, const platform::ImageBlend& blend) {
    if (dest.width() <= 0 || dest.height() <= 0 || source.width() <= 0 || source.height() <= 0) {
        return;
    }
    // The keyed path needs its own copy anyway; the plain path takes a subsurface of the same
    // pixels.
    cairo_surface_t* pixels = static_cast<const CairoImage&>(image).surface();
    // The source rectangle on its own, so that filtering at its edges never reaches into the
    // neighbouring images of a film strip.
    cairo_surface_t* part =
        blend.kind == platform::ImageBlend::Kind::keyed
            ? keyedCopy(pixels, source, blend.key)
            : cairo_surface_create_for_rectangle(pixels, source.left, source.top, source.width(),
                                                 source.height());
    cairo_save(cr_);
    addRect(cr_, dest);
    cairo_clip(cr_);
    // Maps the source pixels onto dest. Example: a source 32 wide drawn into a dest 64 wide scales
    // by 2.
    cairo_translate(cr_, dest.left, dest.top);
    cairo_scale(cr_, static_cast<double>(dest.width()) / source.width(),
                static_cast<double>(dest.height()) / source.height());
    cairo_set_source_surface(cr_, part, 0, 0);
    // With PAD, filtering at the edges repeats the edge pixels instead of blending toward
    // transparency outside the part.
    cairo_pattern_set_extend(cairo_get_source(cr_), CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_GOOD);
    // Only the blended kind uses blend.alpha; keyed and opaque paint fully.
    cairo_paint_with_alpha(
        cr_, blend.kind == platform::ImageBlend::Kind::blended ? blend.alpha / 255.0 : 1.0);
    cairo_restore(cr_);
    cairo_surface_destroy(part);
}

void CairoDevice::drawImageBlended(const platform::Image& image, const CRect& dest, CPoint src,
                                   std::uint8_t alpha) {
    // Maps 0–255 onto 0–1; for example, alpha 128 paints at about 0.502.
    paintSurface(static_cast<const CairoImage&>(image).surface(), dest, src, alpha / 255.0);
}

CColor CairoDevice::pixel(CPoint p) {
    return readPixel(surface_, p);
}

} // namespace toolkit::cairo

namespace toolkit::platform {

// The window is not used. The device holds its own reference, so releasing the creator's reference
// here leaves the device as the surface's only owner.
std::unique_ptr<Device> createMemoryDevice(Window*, std::int32_t width, std::int32_t height) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    auto device = std::make_unique<cairo::CairoDevice>(surface);
    cairo_surface_destroy(surface);
    return device;
}

} // namespace toolkit::platform
