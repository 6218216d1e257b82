#include "toolkit/platform/input.h"
#include "toolkit/platform/clock.h"
#include "toolkit/platform/x11/connection.h"
#include "toolkit/platform/x11/pointer_state.h"
#include "toolkit/platform/x11/press_time.h"

#include <chrono>
#include <optional>
#include <thread>

namespace toolkit::x11 {

namespace {

std::optional<std::uint32_t> pressTicks;

struct PointerQuery {
    CPoint screen;
    unsigned int mask = 0;
};

// Where the pointer is and which buttons and modifiers are down, asked of the server now.
PointerQuery queryPointer() {
    pressDelivered();
    PointerQuery answer;
    Connection* connection = Connection::get();
    if (!connection) {
        return answer;
    }
    Display* display = connection->display();
    ::Window root = 0;
    ::Window child = 0;
    int rootX = 0;
    int rootY = 0;
    int x = 0;
    int y = 0;
    if (XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &x, &y,
                      &answer.mask)) {
        answer.screen = CPoint(rootX, rootY);
    }
    return answer;
}

} // namespace

platform::PointerButtons buttonsOfState(unsigned int state) {
    platform::PointerButtons buttons;
    buttons.left = (state & Button1Mask) != 0;
    buttons.middle = (state & Button2Mask) != 0;
    buttons.right = (state & Button3Mask) != 0;
    buttons.shift = (state & ShiftMask) != 0;
    buttons.control = (state & ControlMask) != 0;
    buttons.alt = (state & Mod1Mask) != 0;
    return buttons;
}

void deliveringPressAt(std::uint32_t ticks) {
    pressTicks = ticks;
}

void pressDelivered() {
    pressTicks.reset();
}

} // namespace toolkit::x11

namespace toolkit::platform {

PointerButtons pointerButtons() {
    return x11::buttonsOfState(x11::queryPointer().mask);
}

CPoint cursorPosition() {
    return x11::queryPointer().screen;
}

// The server applies the user's button mapping before any client sees a button.
bool buttonsSwapped() {
    return false;
}

// X has no setting for it; desktops that have one agree on this value.
std::uint32_t doubleClickTime() {
    return 400;
}

std::uint32_t tickCount() {
    if (x11::pressTicks) {
        return *x11::pressTicks;
    }
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count());
}

void sleep(std::uint32_t milliseconds) {
    x11::pressDelivered();
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace toolkit::platform
