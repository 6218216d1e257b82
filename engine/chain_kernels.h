// The frame-parallel stages of the chain over a chunk of frames, in the widest vectors the
// processor has: four doubles to an AVX2 register where it is there, two to an SSE2 register
// everywhere else. The vectors' lanes compute the same operations either way (no fused
// multiply-adds), so both give the same bits and a render does not depend on the machine.
#pragma once

#include "engine/envelope_retune.h"

namespace amberlow::engine {

struct ChainKernels {
    // designs[i] = the envelope's low-pass for the floored averages fast[i] and slow[i] and the
    // time constant; answers the last frame's cut-off in Hz.
    double (*envelopeDesign)(const EnvelopeRetune& retune, const double* fast, const double* slow,
                             double seconds, CFilterSection::LowPassDesign* designs, int frames);
    // gain[i] = the gain curve of Ratio position `ratio` at detector level level[i].
    void (*gainCurve)(int ratio, const double* level, double* gain, int frames);
    // samples[i] through the valve stage of one Ratio position, in place.
    void (*valve)(double* samples, int frames, double scale, double inverse);
};

// The arrays are read and written in whole vectors: callers give room for `frames` rounded up
// to a multiple of this, the extra entries holding any finite values.
inline constexpr int kKernelLanes = 4;
inline constexpr int roundUpToKernelLanes(int frames) {
    return (frames + kKernelLanes - 1) / kKernelLanes * kKernelLanes;
}
// Fills values[frames] up to that with the last value (frames > 0).
inline void padToKernelLanes(double* values, int frames) {
    for (int i = frames; i < roundUpToKernelLanes(frames); ++i) {
        values[i] = values[frames - 1];
    }
}

// The two sets, and the one this processor runs best.
extern const ChainKernels kSse2ChainKernels;
extern const ChainKernels kAvx2ChainKernels; // only where the processor has AVX2
const ChainKernels& chainKernels();

} // namespace amberlow::engine
