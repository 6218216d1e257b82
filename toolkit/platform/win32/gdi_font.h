// A GDI font for a font choice of the toolkit's table; the caller deletes it.
#pragma once

#include "toolkit/font.h"
#include "toolkit/platform/win32/win32.h"

namespace toolkit::win32 {

// Null when the font cannot be created.
HFONT createFont(const FontChoice& font);

} // namespace toolkit::win32
