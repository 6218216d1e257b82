// The millisecond clock and the pause that tracking loops and the editor's throttled idle pass
// measure time with.
#pragma once

#include <cstdint>

namespace toolkit::platform {

// Milliseconds since some start; wraps around after about 49.7 days, so callers compare
// unsigned differences (now - then), never the values themselves.
std::uint32_t tickCount();
// Gives up the processor for about that long.
void sleep(std::uint32_t milliseconds);

} // namespace toolkit::platform
