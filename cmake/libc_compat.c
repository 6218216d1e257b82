/* The C++ runtime linked into the released Linux binaries was built against a newer C library
   than the one they are linked against (so that they load on older systems), and uses two things
   only the newer one has. They are defined here, hidden, so that they stay this binary's own and
   never stand in for the C library's. */
#include <errno.h>
#include <stdlib.h>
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

/* C23's strtoul, which also reads a "0b" prefix in base 0 or 2; the runtime reads only decimal
   tunables with it (GCC 14 and later, built against glibc 2.38 and later). */
__attribute__((visibility("hidden"))) unsigned long __isoc23_strtoul(const char* text, char** end,
                                                                     int base) {
    return strtoul(text, end, base);
}
