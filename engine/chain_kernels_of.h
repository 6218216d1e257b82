// The bodies of the chain's vector stages for a vector type V: a pair of doubles, or a quad.
// Included only by the files that build one set of kernels each, for one instruction set.
#pragma once

#include "engine/chain_kernels.h"
#include "engine/ratio_gain.h"
#include "engine/sin_cos.h"
#include "engine/valve_stage.h"

#include <bit>

namespace amberlow::engine {

template <class V> V loadLanes(const double* from) {
    V v;
    __builtin_memcpy(&v, from, sizeof v);
    return v;
}

template <class V> void storeLanes(double* to, V v) {
    __builtin_memcpy(to, &v, sizeof v);
}

template <class V>
int envelopeDesignOf(const EnvelopeRetune& retune, const double* fast, const double* slow,
                     double seconds, EnvelopeDesigns& designs, int frames) {
    constexpr int lanes = sizeof(V) / sizeof(double);
    double angles[kChunkFrames];
    int firstNonFinite = frames;
    // Whole groups of kKernelLanes frames, from the padded averages: the attack maps read the
    // designs a group at a time.
    const int designed = roundUpToKernelLanes(frames);
    for (int i = 0; i < designed; i += lanes) {
        const V f = loadLanes<V>(fast + i);
        const V s = loadLanes<V>(slow + i);
        // x - x is zero for a finite x and NaN otherwise, so one comparison covers both.
        const int nonFinite = trueBits<V>((f - f) + (s - s) != 0.0);
        if (nonFinite != 0 && firstNonFinite == frames) [[unlikely]] {
            firstNonFinite = i + std::countr_zero(static_cast<unsigned>(nonFinite));
        }
        const V cutoff =
            retune.cutoffHz(f < kAverageFloor ? V{} + kAverageFloor : f,
                            s < kAverageFloor ? V{} + kAverageFloor : s, V{} + seconds);
        storeLanes(designs.cutoffHz + i, cutoff);
        storeLanes(angles + i, retune.angle(cutoff));
    }
    // The designs from the angles in a second loop: each loop's vectors then depend on fewer
    // steps, and the processor overlaps more of them.
    for (int i = 0; i < designed; i += lanes) {
        const V w = loadLanes<V>(angles + i);
        SinCosOf<V> sc;
        if (trueBits<V>(w <= kSinCosSeriesLimitRadians) == (1 << lanes) - 1) {
            sc = sinCosSeries(w);
        } else {
            for (int lane = 0; lane < lanes; ++lane) {
                const SinCos one = sinCos(w[lane]);
                sc.sin[lane] = one.sin;
                sc.cos[lane] = one.cos;
            }
        }
        const CFilterSection::LowPassDesignOf<V> design = retune.design(sc);
        storeLanes(designs.a0 + i, design.a0);
        storeLanes(designs.a1 + i, design.a1);
        storeLanes(designs.a2 + i, design.a2);
        storeLanes(designs.b0 + i, design.b0);
        storeLanes(designs.b1 + i, design.b1);
    }
    return firstNonFinite;
}

template <class V> void gainCurveOf(int ratio, const double* envelope, double* gain, int frames) {
    constexpr int lanes = sizeof(V) / sizeof(double);
    // The levels and the curves' first steps in one loop and the rest in a second: each loop's
    // vectors then depend on fewer steps, and the processor overlaps more of them.
    double levels[kChunkFrames], arctangents[kChunkFrames], hyperbolicTangents[kChunkFrames];
    for (int i = 0; i < frames; i += lanes) {
        const V level = squareRoot(loadLanes<V>(envelope + i));
        const RatioGainReduced<V> reduced = ratioGainReduced(ratio, level);
        storeLanes(levels + i, level);
        storeLanes(arctangents + i, reduced.arctangent);
        storeLanes(hyperbolicTangents + i, reduced.hyperbolicTangent);
    }
    for (int i = 0; i < frames; i += lanes) {
        const RatioGainReduced<V> reduced{loadLanes<V>(arctangents + i),
                                          loadLanes<V>(hyperbolicTangents + i)};
        storeLanes(gain + i, ratioGainFromReduced(ratio, loadLanes<V>(levels + i), reduced));
    }
}

template <class V>
void storeRows(typename AttackMapGroup::Rows& rows, int lane,
               const typename AttackMapOf<V>::Row& row) {
    storeLanes(rows.x1 + lane, row.x1);
    storeLanes(rows.x2 + lane, row.x2);
    storeLanes(rows.y1 + lane, row.y1);
    storeLanes(rows.y2 + lane, row.y2);
    storeLanes(rows.power + lane, row.power);
    storeLanes(rows.offset + lane, row.offset);
}

template <class V>
void attackMapsOf(const EnvelopeDesigns& designs, int first, AttackMapGroup& group) {
    constexpr int lanes = sizeof(V) / sizeof(double);
    for (int lane = 0; lane < kKernelLanes; lane += lanes) {
        const int i = first + lane;
        const AttackMapOf<V> map =
            attackMap(loadLanes<V>(designs.b0 + i), loadLanes<V>(designs.a1 + i),
                      loadLanes<V>(designs.a2 + i));
        storeRows<V>(group.next1, lane, map.next1);
        storeRows<V>(group.next2, lane, map.next2);
    }
}

template <class V> void valveOf(double* samples, int frames, const ValveScale& scale) {
    constexpr int lanes = sizeof(V) / sizeof(double);
    const ValveHalves valve(scale);
    for (int i = 0; i < frames; i += lanes) {
        storeLanes(samples + i, valve.shapeLanes(loadLanes<V>(samples + i)));
    }
}

} // namespace amberlow::engine
