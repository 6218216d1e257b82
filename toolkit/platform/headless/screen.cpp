/*
 * Holds one screen density, 96 until set, and reports it for every window.
 */
#include "toolkit/platform/screen.h"
#include "toolkit/platform/headless/headless.h"

namespace toolkit::headless {

namespace {

std::int32_t& dpi() {
    static std::int32_t value = 96;
    return value;
}

} // namespace

void setScreenDpi(std::int32_t value) {
    dpi() = value;
}

} // namespace toolkit::headless

namespace toolkit::platform {

// The window is ignored.
std::int32_t screenDpi(NativeWindow) {
    return headless::dpi();
}

} // namespace toolkit::platform
