// What a child window shows, kept in an image surface: drawing goes there first and reaches the
// window only as whole finished areas, so nothing flickers. Keeping the picture in our own memory
// also lets the plug-in read its window back, as the headless back end does.
#pragma once

#include "toolkit/rect.h"

#include <X11/Xlib.h>
#include <cairo.h>

#include <cstdint>
#include <optional>

namespace toolkit::x11 {

class BackBuffer {
public:
    BackBuffer(Display* display, ::Window window, Visual* visual, std::int32_t width,
               std::int32_t height);
    ~BackBuffer();
    BackBuffer(const BackBuffer&) = delete;
    BackBuffer& operator=(const BackBuffer&) = delete;

    cairo_surface_t* surface() const { return image_; }
    std::int32_t width() const { return cairo_image_surface_get_width(image_); }
    std::int32_t height() const { return cairo_image_surface_get_height(image_); }

    // Starts over blank at the new size; the window needs a full paint afterwards.
    void resize(std::int32_t width, std::int32_t height);
    // Marks rect as drawn and not yet shown.
    void damage(const CRect& rect);
    // Copies what was drawn since the last call to the window (which may be gone already).
    void present();

private:
    Display* display_;
    cairo_surface_t* image_;
    cairo_surface_t* window_;
    std::optional<CRect> damaged_;
};

} // namespace toolkit::x11
