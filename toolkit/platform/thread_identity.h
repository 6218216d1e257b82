// Which thread is calling, as a number that is never 0. Asking costs no lock, allocation or system
// call, also on a thread the system's thread library did not start (a host's audio thread, on
// which the C++ library's thread identity may first build a record of its own).
#pragma once

#include <cstdint>

namespace toolkit::platform {

using ThreadIdentity = std::uintptr_t;

ThreadIdentity currentThread();

} // namespace toolkit::platform
