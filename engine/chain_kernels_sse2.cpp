/*
 * Fills one kernel table with the envelope design, gain curve, valve and attack-map kernels
 * instantiated on DoublePair.
 */
#include "engine/chain_kernels.h"
#include "engine/chain_kernels_of.h"
#include "engine/double_pair.h"

namespace amberlow::engine {

const ChainKernels kSse2ChainKernels{envelopeDesignOf<DoublePair>, gainCurveOf<DoublePair>,
                                     valveOf<DoublePair>, attackMapsOf<DoublePair>};

} // namespace amberlow::engine
