#include "toolkit/platform/x11/error_trap.h"

namespace toolkit::x11 {

namespace {

ErrorTrap* innermost = nullptr;

} // namespace

int trapError(Display* display, XErrorEvent* error) {
    ErrorTrap* trap = innermost;
    if (trap && display == trap->display_) {
        trap->failed_ = true;
        return 0;
    }
    return trap && trap->previous_ ? trap->previous_(display, error) : 0;
}

ErrorTrap::ErrorTrap(Display* display) : display_(display), outer_(innermost) {
    XSync(display_, False);
    previous_ = XSetErrorHandler(trapError);
    // Inside another trap, the handler replaced is the outer trap's own: the host's is further out.
    if (outer_) {
        previous_ = outer_->previous_;
    }
    innermost = this;
}

ErrorTrap::~ErrorTrap() {
    XSync(display_, False);
    innermost = outer_;
    XSetErrorHandler(outer_ ? trapError : previous_);
}

bool ErrorTrap::failed() {
    XSync(display_, False);
    return failed_;
}

} // namespace toolkit::x11
