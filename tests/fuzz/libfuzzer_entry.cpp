// The entry libFuzzer calls for each input; the build names the target's function in
// AMBERLOW_FUZZ_TARGET.
#include "fuzz_targets.h"

#include <cstddef>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    amberlow::fuzz::AMBERLOW_FUZZ_TARGET(amberlow::fuzz::Input(data, size));
    return 0;
}
