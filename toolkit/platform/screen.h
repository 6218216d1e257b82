// What the system says of the screen an editor is shown on.
#pragma once

#include "toolkit/platform/window.h"

#include <cstdint>

namespace toolkit::platform {

// The dots per inch of the screen that window is on (0: the main screen), as the user set the
// system to scale for it; 96, the unscaled density, where the system does not say.
std::int32_t screenDpi(NativeWindow window);

} // namespace toolkit::platform
