// Pointer shapes shown over the frame window.
#pragma once

#include <cstdint>

namespace toolkit::platform {

class Window;

using CursorHandle = const void*;

CursorHandle currentCursor();
// Shows the cursor over window (back ends whose cursor is per thread ignore the window).
void showCursor(Window* window, CursorHandle cursor);
// The shape of a cursor kind (1 wait, 2 west-east, 3 north-south, 4 move, 5 north-east,
// 6 north-west, 8 not allowed, 9 hand); null for any other kind.
CursorHandle cursorForKind(std::int32_t kind);

} // namespace toolkit::platform
