// Built for AVX2 alone (no other file is) and reached only where the processor has it: nothing
// here runs before that is checked. Every function it uses is inline and instantiated for quads
// only, so no code of this file stands in for another file's.
#include "engine/chain_kernels.h"
#include "engine/chain_kernels_of.h"
#include "engine/double_pair.h"

namespace amberlow::engine {

const ChainKernels kAvx2ChainKernels{envelopeDesignOf<DoubleQuad>, gainCurveOf<DoubleQuad>,
                                     valveOf<DoubleQuad>, attackMapsOf<DoubleQuad>};

} // namespace amberlow::engine
