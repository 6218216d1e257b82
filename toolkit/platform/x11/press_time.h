// X has no double-click event: the toolkit tells one from the times of two presses. A press is
// handled some time after it happened (at the host's next idle call, or after a drag that held
// up the queue), so while a press is being delivered the clock answers the press's own server
// time instead, until the handler first waits or polls the pointer.
#pragma once

#include <cstdint>

namespace toolkit::x11 {

void deliveringPressAt(std::uint32_t ticks);
// Back to the running clock.
void pressDelivered();

} // namespace toolkit::x11
