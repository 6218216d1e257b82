// The pixels of a line between two points, for back ends that draw lines themselves.
#pragma once

#include "toolkit/rect.h"

#include <cstdint>
#include <cstdlib>

namespace toolkit::platform {

// Calls visit(CPoint) for every pixel of the line from from to to (Bresenham's), in order, to
// itself left out as thin lines leave out their end point.
template <typename Visit> void forEachLineStep(CPoint from, CPoint to, Visit visit) {
    const std::int32_t dx = std::abs(to.h - from.h);
    const std::int32_t dy = -std::abs(to.v - from.v);
    const std::int32_t sx = from.h < to.h ? 1 : -1;
    const std::int32_t sy = from.v < to.v ? 1 : -1;
    std::int32_t error = dx + dy;
    for (CPoint at = from; at != to;) {
        visit(at);
        const std::int32_t twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            at.h += sx;
        }
        if (twice <= dx) {
            error += dx;
            at.v += sy;
        }
    }
}

} // namespace toolkit::platform
