// The compressor's gain computer: seven static curves, one per Ratio position, mapping the detector
// level to the gain applied to both channels.
#pragma once

#include "engine/own_maths.h"

constexpr int kNumRatios = 7;

// Gain for Ratio position k (0 = "1.2:1" ... 6 = "10:1") at detector level L > 0 (one double, or
// each lane of a vector), with the atan and tanh of Maths. Every curve gives gain 1 for small
// levels; a position outside 0..6 gives 1.0 (no reduction).
//
// Each saturating curve is written as f(L) / L, with f a soft-saturating transfer characteristic
// whose slope at zero is exactly 1; its small linear residual sets the gain for very large levels.
// The two lightest positions use a rational gain law with a fixed floor instead.
template <class Maths, class V> [[gnu::always_inline]] inline V ratioGainWith(int k, V L) {
    switch (k) {
    case 0:
        return 0.4 + 0.6 / (1.0 + 0.4 * L);
    case 1:
        return 0.2 + 0.8 / (1.0 + 0.4 * L);
    case 2:
        return (0.3 * (0.92 * Maths::atan(1.2 * L) / 1.2 + 0.08 * L) +
                0.7 * (0.9 * L / (1.0 + 0.35 * L) + 0.1 * L)) /
               L;
    case 3:
        return (0.65 * (0.95 * Maths::atan(1.2 * L) / 1.2 + 0.05 * L) +
                0.35 * (0.95 * L / (1.0 + 0.35 * L) + 0.05 * L)) /
               L;
    case 4:
        return (0.97 * Maths::atan(1.2 * L) / 1.2 + 0.03 * L) / L;
    case 5:
        return (0.5 * (0.982 * Maths::atan(1.2 * L) / 1.2 + 0.018 * L) +
                0.5 * (0.982 * Maths::tanh(L) + 0.018 * L)) /
               L;
    case 6:
        return (0.99 * Maths::tanh(L) + 0.01 * L) / L;
    default:
        return V{} + 1.0;
    }
}

// The engine's form of the same curves, for one double or each lane of a vector: the constant
// factors gathered and the division by L taken term by term, which saves divisions and differs
// from ratioGainWith only in the last bits. In two steps, so that a loop over many levels can take
// each in a loop of its own: the functions' first halves (the arctangent's reduction with its
// division, the hyperbolic tangent's exponential), then the rest.
template <class V> struct RatioGainReduced { V arctangent, hyperbolicTangent; };

template <class V> [[gnu::always_inline]] inline RatioGainReduced<V> ratioGainReduced(int k, V L) {
    RatioGainReduced<V> reduced{};
    if (k >= 2 && k <= 5) {
        reduced.arctangent = amberlow::engine::arctangentReduced(1.2 * L);
    }
    if (k == 5 || k == 6) {
        reduced.hyperbolicTangent = amberlow::engine::hyperbolicTangentReduced(L);
    }
    return reduced;
}

template <class V>
[[gnu::always_inline]] inline V ratioGainFromReduced(int k, V L, const RatioGainReduced<V>& r) {
    const auto arctangent = [&] {
        return amberlow::engine::arctangentFromReduced(r.arctangent, 1.2 * L);
    };
    const auto hyperbolicTangent = [&] {
        return amberlow::engine::hyperbolicTangentFromReduced(r.hyperbolicTangent, L);
    };
    switch (k) {
    case 0:
    case 1:
        // The rational laws, with no function to take apart.
        return ratioGainWith<amberlow::engine::OwnMaths>(k, L);
    case 2:
        return (0.3 * 0.92 / 1.2) * arctangent() / L + (0.7 * 0.9) / (1.0 + 0.35 * L) +
               (0.3 * 0.08 + 0.7 * 0.1);
    case 3:
        return (0.65 * 0.95 / 1.2) * arctangent() / L + (0.35 * 0.95) / (1.0 + 0.35 * L) +
               (0.65 * 0.05 + 0.35 * 0.05);
    case 4:
        return (0.97 / 1.2) * arctangent() / L + 0.03;
    case 5:
        return ((0.5 * 0.982 / 1.2) * arctangent() + (0.5 * 0.982) * hyperbolicTangent()) / L +
               (0.5 * 0.018 + 0.5 * 0.018);
    case 6:
        return 0.99 * hyperbolicTangent() / L + 0.01;
    default:
        return V{} + 1.0;
    }
}

template <class V> [[gnu::always_inline]] inline V ratioGain(int k, V L) {
    return ratioGainFromReduced(k, L, ratioGainReduced(k, L));
}
