/*
 * Takes the calling thread's identity from pthread_self, converted to a number.
 */
#include "toolkit/platform/thread_identity.h"

#include <pthread.h>

namespace toolkit::platform {

ThreadIdentity currentThread() {
    return static_cast<ThreadIdentity>(pthread_self());
}

} // namespace toolkit::platform
