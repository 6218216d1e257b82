/*
 * Keeps one process-wide X connection, hands queued events to the target routed for their window,
 * and learns from time stamps the offset between server time and the toolkit's tick clock. route
 * and forget keep the window-to-target map that deliver looks up; pump and pumpType drain the
 * queue through deliver, which records each time stamp before dispatching.
 */
#include "toolkit/platform/x11/connection.h"

#include "toolkit/platform/clock.h"

namespace toolkit::x11 {

namespace {

// The server's time stamp of the events that carry one, else 0.
Time timeOf(const XEvent& event) {
    switch (event.type) {
    case ButtonPress:
    case ButtonRelease:
        return event.xbutton.time;
    case MotionNotify:
        return event.xmotion.time;
    case KeyPress:
    case KeyRelease:
        return event.xkey.time;
    case EnterNotify:
    case LeaveNotify:
        return event.xcrossing.time;
    default:
        return 0;
    }
}

} // namespace

Connection* Connection::get() {
    static Connection* connection = nullptr;
    // Stays null after a failed open, so a later call tries again.
    if (!connection) {
        if (Display* display = XOpenDisplay(nullptr)) {
            connection = new Connection(display);
        }
    }
    return connection;
}

void Connection::route(::Window window, EventTarget& target) {
    targets_[window] = &target;
}

void Connection::forget(::Window window) {
    targets_.erase(window);
}

void Connection::pump() {
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        deliver(event);
    }
}

void Connection::pumpType(int type) {
    XEvent event;
    while (XCheckTypedEvent(display_, type, &event)) {
        deliver(event);
    }
}

void Connection::deliver(const XEvent& event) {
    if (const Time time = timeOf(event)) {
        learnServerTime(time);
    }
    const auto found = targets_.find(event.xany.window);
    if (found != targets_.end()) {
        found->second->handleEvent(event);
    }
}

void Connection::learnServerTime(Time serverTime) {
    // Both clocks wrap around; differences taken unsigned stay right across the wrap.
    const auto offset = static_cast<std::uint32_t>(platform::tickCount() - serverTime);
    // Keeps a new offset only when it is smaller, judged by the signed difference: offsets 1000
    // then 990 give -10, so 990 is kept.
    if (!offsetKnown_ || static_cast<std::int32_t>(offset - tickOffset_) < 0) {
        tickOffset_ = offset;
        offsetKnown_ = true;
    }
}

std::uint32_t Connection::ticksAt(Time serverTime) const {
    return static_cast<std::uint32_t>(serverTime) + tickOffset_;
}

} // namespace toolkit::x11
