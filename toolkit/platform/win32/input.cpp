/*
 * Answers the toolkit's input queries from the system's live state: held buttons and modifier
 * keys, the cursor's screen position, swapped buttons and the double-click time.
 */
#include "toolkit/platform/input.h"

#include "toolkit/platform/win32/win32.h"
#include "toolkit/platform/win32/window_class.h"

namespace toolkit::platform {

namespace {
bool held(int key) {
    // The high bit is set while the key is down at the moment of the call, not when the current
    // message was queued.
    return (GetAsyncKeyState(key) & 0x8000) != 0;
}
} // namespace

PointerButtons pointerButtons() {
    PointerButtons state;
    state.left = held(VK_LBUTTON);
    state.middle = held(VK_MBUTTON);
    state.right = held(VK_RBUTTON);
    state.shift = held(VK_SHIFT);
    state.control = held(VK_CONTROL);
    state.alt = held(VK_MENU);
    return state;
}

CPoint cursorPosition() {
    POINT p{};
    GetCursorPos(&p);
    return CPoint(p.x, p.y);
}

bool buttonsSwapped() {
    return win32::swappedButtons();
}

std::uint32_t doubleClickTime() {
    return GetDoubleClickTime();
}

} // namespace toolkit::platform
