/*
 * Picks the AVX2 kernel set when the processor reports AVX2, else SSE2.
 */
#include "engine/chain_kernels.h"

namespace amberlow::engine {

const ChainKernels& chainKernels() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? kAvx2ChainKernels : kSse2ChainKernels;
}

} // namespace amberlow::engine
