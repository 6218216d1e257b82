#include "toolkit/platform/x11/zoomed_surface.h"

namespace toolkit::x11 {

cairo_surface_t* zoomedSurface(cairo_surface_t* target, Zoom zoom) {
    if (zoom.isIdentity()) {
        return cairo_surface_reference(target);
    }
    // A view of the same pixels, so the target itself is copied to its window unscaled.
    cairo_surface_t* view =
        cairo_surface_create_for_rectangle(target, 0, 0, cairo_image_surface_get_width(target),
                                           cairo_image_surface_get_height(target));
    const double scale = zoom.percent() / 100.0;
    cairo_surface_set_device_scale(view, scale, scale);
    return view;
}

} // namespace toolkit::x11
