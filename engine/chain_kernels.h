// The frame-parallel stages of the chain over a chunk of frames, in the widest vectors the
// processor has: four doubles to an AVX2 register where it is there, two to an SSE2 register
// everywhere else. The vectors' lanes compute the same operations either way (no fused
// multiply-adds), so both give the same bits and a render does not depend on the machine.
#pragma once

#include "engine/attack_map.h"
#include "engine/envelope_retune.h"
#include "engine/valve_stage.h"

namespace amberlow::engine {

// The engine works in chunks of at most this many frames: long enough for the processor to
// overlap frames, short enough that the per-frame values of a chunk stay on the stack (about
// 8 KB) and in the first-level cache.
inline constexpr int kChunkFrames = 64;

// The envelope's low-pass for each frame of a chunk, one array per coefficient so that the
// kernels write whole vectors, and the cut-off each was designed for.
struct EnvelopeDesigns {
    double cutoffHz[kChunkFrames];
    double a0[kChunkFrames], a1[kChunkFrames], a2[kChunkFrames], b0[kChunkFrames], b1[kChunkFrames];

    CFilterSection::LowPassDesign at(int frame) const {
        return {a0[frame], a1[frame], a2[frame], b0[frame], b1[frame]};
    }
};

// The arrays are read and written in whole vectors: callers give room for `frames` rounded up
// to a multiple of this, the extra entries holding any finite values.
inline constexpr int kKernelLanes = 4;
inline constexpr int roundUpToKernelLanes(int frames) {
    return (frames + kKernelLanes - 1) / kKernelLanes * kKernelLanes;
}
// The envelope's attack maps (attack_map.h) of a group of kKernelLanes consecutive frames, one
// array per coefficient so that the kernels write whole vectors.
struct AttackMapGroup {
    struct Rows {
        double x1[kKernelLanes], x2[kKernelLanes], y1[kKernelLanes], y2[kKernelLanes],
            power[kKernelLanes], offset[kKernelLanes];

        AttackMapOf<double>::Row at(int lane) const {
            return {x1[lane], x2[lane], y1[lane], y2[lane], power[lane], offset[lane]};
        }
    };
    Rows next1, next2;

    AttackMapOf<double> at(int lane) const { return {next1.at(lane), next2.at(lane)}; }
};

struct ChainKernels {
    // Designs the envelope's low-pass for each frame from the power averages fast[i] and slow[i]
    // (floored first) and the time constant, at most kChunkFrames. Answers the first frame whose
    // averages are not both finite, or `frames`; the designs from there on are not to be used.
    int (*envelopeDesign)(const EnvelopeRetune& retune, const double* fast, const double* slow,
                          double seconds, EnvelopeDesigns& designs, int frames);
    // gain[i] = the gain curve of Ratio position `ratio` at the detector level, the square root
    // of envelope[i]; at most kChunkFrames.
    void (*gainCurve)(int ratio, const double* envelope, double* gain, int frames);
    // samples[i] through the valve stage of one Ratio position, in place.
    void (*valve)(double* samples, int frames, const ValveScale& scale);
    // The attack maps of the designs of frames first to first + kKernelLanes - 1 (first a
    // multiple of kKernelLanes), the same bits as attackMap of each.
    void (*attackMaps)(const EnvelopeDesigns& designs, int first, AttackMapGroup& group);
};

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
