/*
 * Milliseconds since system start and a blocking sleep, passed straight to Windows.
 */
#include "toolkit/platform/clock.h"

#include "toolkit/platform/win32/win32.h"

namespace toolkit::platform {

std::uint32_t tickCount() {
    return GetTickCount();
}

void sleep(std::uint32_t milliseconds) {
    Sleep(milliseconds);
}

} // namespace toolkit::platform
