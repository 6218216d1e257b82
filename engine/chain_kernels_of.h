// The bodies of the chain's vector stages for a vector type V: a pair of doubles, or a quad.
// Included only by the files that build one set of kernels each, for one instruction set.
#pragma once

#include "engine/chain_kernels.h"
#include "engine/ratio_gain.h"
#include "engine/sin_cos.h"
#include "engine/valve_stage.h"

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
double envelopeDesignOf(const EnvelopeRetune& retune, const double* fast, const double* slow,
                        double seconds, CFilterSection::LowPassDesign* designs, int frames) {
    constexpr int lanes = sizeof(V) / sizeof(double);
    V cutoff{};
    for (int i = 0; i < frames; i += lanes) {
        cutoff = retune.cutoffHz(loadLanes<V>(fast + i), loadLanes<V>(slow + i), V{} + seconds);
        const V w = retune.angle(cutoff);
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
        for (int lane = 0; lane < lanes; ++lane) {
            designs[i + lane] = {design.a0[lane], design.a1[lane], design.a2[lane], design.b0[lane],
                                 design.b1[lane]};
        }
    }
    return cutoff[(frames - 1) % lanes];
}

template <class V> void gainCurveOf(int ratio, const double* level, double* gain, int frames) {
    constexpr int lanes = sizeof(V) / sizeof(double);
    for (int i = 0; i < frames; i += lanes) {
        storeLanes(gain + i, ratioGain(ratio, loadLanes<V>(level + i)));
    }
}

template <class V> void valveOf(double* samples, int frames, double scale, double inverse) {
    constexpr int lanes = sizeof(V) / sizeof(double);
    for (int i = 0; i < frames; i += lanes) {
        storeLanes(samples + i, valveShapeLanes(loadLanes<V>(samples + i), scale, inverse));
    }
}

} // namespace amberlow::engine
