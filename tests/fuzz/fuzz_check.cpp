/*
 * Prints the named property to standard error and aborts when it does not hold.
 */
#include "fuzz_check.h"

#include <cstdio>
#include <cstdlib>

namespace amberlow::fuzz {

void require(bool holds, const char* property) {
    if (!holds) {
        std::fprintf(stderr, "fuzz property broken: %s\n", property);
        std::abort();
    }
}

} // namespace amberlow::fuzz
