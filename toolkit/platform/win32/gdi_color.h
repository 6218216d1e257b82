// A toolkit colour as GDI takes it: red, green and blue, without alpha.
#pragma once

#include "toolkit/color.h"
#include "toolkit/platform/win32/win32.h"

namespace toolkit::win32 {

inline COLORREF rgb(CColor c) {
    return RGB(c.red, c.green, c.blue);
}

} // namespace toolkit::win32
