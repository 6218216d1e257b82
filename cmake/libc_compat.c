/* The C++ runtime linked into the released Linux binaries was built against a newer C library
   than the one they are linked against (so that they load on older systems), and uses two things
   only the newer one has. They are defined here, hidden, so that they stay this binary's own and
   never stand in for the C library's. */
#include <errno.h>
#include <sys/random.h>

/* Whether the process has a single thread, read to skip atomic reference counting. Zero means
   "perhaps several": always count atomically, which is right everywhere. */
__attribute__((visibility("hidden"))) char __libc_single_threaded = 0;

/* The seed source of std::random_device, from the kernel's generator as the newer library's. */
__attribute__((visibility("hidden"))) unsigned int arc4random(void) {
    unsigned int value = 0;
    while (getrandom(&value, sizeof value, 0) < 0 && errno == EINTR) {
    }
    return value;
}
