// The buttons and modifiers an X event's or a pointer query's state mask says are down.
#pragma once

#include "toolkit/platform/input.h"

namespace toolkit::x11 {

platform::PointerButtons buttonsOfState(unsigned int state);

} // namespace toolkit::x11
