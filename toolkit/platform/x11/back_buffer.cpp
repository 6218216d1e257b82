#include "toolkit/platform/x11/back_buffer.h"

#include "toolkit/platform/x11/error_trap.h"

#include <cairo-xlib.h>

namespace toolkit::x11 {

BackBuffer::BackBuffer(Display* display, ::Window window, Visual* visual, std::int32_t width,
                       std::int32_t height)
    : display_(display), image_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height)),
      window_(cairo_xlib_surface_create(display, window, visual, width, height)) {}

BackBuffer::~BackBuffer() {
    cairo_surface_destroy(window_);
    cairo_surface_destroy(image_);
}

void BackBuffer::resize(std::int32_t width, std::int32_t height) {
    cairo_surface_destroy(image_);
    image_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_xlib_surface_set_size(window_, width, height);
    damaged_.reset();
}

void BackBuffer::damage(const CRect& rect) {
    const CRect inside = rect.clippedTo(CRect(0, 0, width(), height()));
    if (inside.width() > 0 && inside.height() > 0) {
        damaged_ = damaged_ ? damaged_->unitedWith(inside) : inside;
    }
}

void BackBuffer::present() {
    if (!damaged_) {
        return;
    }
    const CRect area = *damaged_;
    damaged_.reset();
    ErrorTrap trap(display_);
    // cairo stops showing anything on the connection once it has drawn onto a window that no
    // longer exists, so the window is asked for first. Hosts destroy their windows from the
    // thread that is running this, so the window cannot go between the question and the drawing.
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display_, cairo_xlib_surface_get_drawable(window_), &attributes) ||
        trap.failed()) {
        return;
    }
    cairo_surface_flush(image_);
    cairo_t* cr = cairo_create(window_);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, image_, 0, 0);
    cairo_rectangle(cr, area.left, area.top, area.width(), area.height());
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(window_);
}

} // namespace toolkit::x11
