// The bodies of the chain's vector stages for a vector type V: a pair of doubles, or a quad.
// Included only by the files that build one set of kernels each, for one instruction set.
#pragma once

#include "engine/ratio_gain.h"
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
