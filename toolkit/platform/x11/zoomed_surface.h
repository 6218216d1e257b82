// Drawing at the owner editor's size: the X11 back end's menus and dialogs lay themselves out in
// their own units, as at 100 %, and draw through a surface that scales those units to the device
// pixels of the target, so that their fonts, rows and margins all grow with the editor.
#pragma once

#include "toolkit/zoom.h"

#include <cairo.h>

namespace toolkit::x11 {

// A surface drawing onto all of target (whose pixels are device pixels) in units that zoom maps
// to device pixels: the target itself at 100 %. The caller destroys it.
cairo_surface_t* zoomedSurface(cairo_surface_t* target, Zoom zoom);

} // namespace toolkit::x11
