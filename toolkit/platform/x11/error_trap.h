// Xlib has one error handler per process, shared with the host, and its default one ends the
// process. While a trap lives, errors of our connection are recorded instead; errors of the
// host's own connections still go to the host's handler. The host's handler is back in place
// when the trap ends: we never replace it for good.
#pragma once

#include <X11/Xlib.h>

namespace toolkit::x11 {

class ErrorTrap {
public:
    // Sends what was queued before, so that earlier errors are not counted as this trap's.
    explicit ErrorTrap(Display* display);
    // Waits for the server to answer everything sent meanwhile, then restores the handler.
    ~ErrorTrap();
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;

    // Whether an error of ours arrived, waiting for the server first.
    bool failed();

private:
    Display* display_;
    XErrorHandler previous_;
    // The trap this one replaced, for traps opened inside traps.
    ErrorTrap* outer_;
    bool failed_ = false;

    friend int trapError(Display* display, XErrorEvent* error);
};

} // namespace toolkit::x11
