/*
 * Identifies the calling thread by its Win32 thread id.
 */
#include "toolkit/platform/thread_identity.h"

#include "toolkit/platform/win32/win32.h"

namespace toolkit::platform {

ThreadIdentity currentThread() {
    return GetCurrentThreadId();
}

} // namespace toolkit::platform
