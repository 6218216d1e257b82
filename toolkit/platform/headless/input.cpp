/*
 * Keeps the scripted pointer, button swap, clock and double-click time in one static Input state
 * that the platform queries read. poll applies the queue rule: a read of the position or buttons
 * already read from the current state first advances to the next queued state and clears both read
 * flags. setPointer replaces the current state without touching the queue, and sleep advances the
 * clock.
 */
#include "toolkit/platform/clock.h"
#include "toolkit/platform/headless/headless.h"

#include <deque>

namespace toolkit::headless {

namespace {

struct Input {
    PointerState current;
    std::deque<PointerState> queued;
    bool positionRead = false;
    bool buttonsRead = false;
    bool swapped = false;
    std::uint32_t ticks = 0;
    std::uint32_t doubleClickTime = 500;
};

Input& input() {
    static Input state;
    return state;
}

// Moves to the next queued state when what is asked for was already read from this one.
const PointerState& poll(bool Input::*read) {
    Input& in = input();
    // With the queue empty the current state stays, however often it is read.
    if (in.*read && !in.queued.empty()) {
        in.current = in.queued.front();
        in.queued.pop_front();
        in.positionRead = false;
        in.buttonsRead = false;
    }
    in.*read = true;
    return in.current;
}

} // namespace

void setPointer(const PointerState& state) {
    input().current = state;
    input().positionRead = false;
    input().buttonsRead = false;
}

void queuePointer(const PointerState& state) {
    input().queued.push_back(state);
}

void resetInput() {
    // Also restores the gesture mode and screen density, which live in other files.
    input() = Input{};
    setGesturesByEvents(false);
    setScreenDpi(96);
}

void setButtonsSwapped(bool swapped) {
    input().swapped = swapped;
}

void setTicks(std::uint32_t ticks) {
    input().ticks = ticks;
}

void advanceTicks(std::uint32_t milliseconds) {
    // Unsigned, so it wraps: 0xFFFFFFF0 plus 32 gives 16.
    input().ticks += milliseconds;
}

void setDoubleClickTime(std::uint32_t milliseconds) {
    input().doubleClickTime = milliseconds;
}

} // namespace toolkit::headless

namespace toolkit::platform {

PointerButtons pointerButtons() {
    return headless::poll(&headless::Input::buttonsRead).buttons;
}

CPoint cursorPosition() {
    return headless::poll(&headless::Input::positionRead).screen;
}

bool buttonsSwapped() {
    return headless::input().swapped;
}

std::uint32_t tickCount() {
    return headless::input().ticks;
}

// The scripted clock moves on instead: tests stay fast and see the time pass.
void sleep(std::uint32_t milliseconds) {
    headless::advanceTicks(milliseconds);
}

std::uint32_t doubleClickTime() {
    return headless::input().doubleClickTime;
}

} // namespace toolkit::platform
