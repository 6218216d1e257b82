// The envelope's low-pass for each frame, from the detector's power averages and the time
// constant: the optical cell's program dependence (the fast average rising above the slow one
// speeds the envelope up) and the low-pass retune, with two divisions per frame where the plain
// formulas take six. The result differs from the plain retune only in the last bits.
#pragma once

#include "engine/chain_constants.h"
#include "engine/filter_section.h"
#include "engine/sin_cos.h"

namespace amberlow::engine {

class EnvelopeRetune {
public:
    explicit EnvelopeRetune(const CFilterSection& envelope)
        : radiansPerHz_(CFilterSection::kTwoPi / envelope.sampleRate),
          highestHz_(CFilterSection::kHighestFrequencyRatio * envelope.sampleRate),
          alphaPerSine_(0.5 / envelope.q) {}

    // The cut-off in Hz from the floored averages and the time constant in seconds: with
    // U = w F / S, speed = range U / (U + 1) + slowest = ((range + slowest) w F + slowest S) /
    // (w F + S).
    template <class V> V cutoffHz(V fast, V slow, V seconds) const {
        const V weighted = kAverageRatioWeight * fast;
        const V speed = (kSpeedRange + kSlowestSpeed) * weighted + kSlowestSpeed * slow;
        return kCutoffPerTime * speed / ((weighted + slow) * seconds);
    }

    // The angle per sample of a cut-off, clamped as the plain retune clamps it.
    template <class V> V angle(V hz) const {
        const V clamped = hz < CFilterSection::kLowestRetuneHz
                              ? V{} + CFilterSection::kLowestRetuneHz
                              : (hz > highestHz_ ? V{} + highestHz_ : hz);
        return clamped * radiansPerHz_;
    }

    // The low-pass coefficients for the sine and cosine of the angle (b1 = 2 b0 and b2 = b0
    // exactly, as in the plain design).
    template <class V> CFilterSection::LowPassDesignOf<V> design(SinCosOf<V> sc) const {
        const V alpha = sc.sin * alphaPerSine_;
        const V denominator = 1.0 + alpha;
        const V r = 1.0 / denominator;
        const V rise = 1.0 - sc.cos;
        return {denominator, -2.0 * sc.cos * r, (1.0 - alpha) * r, (rise * 0.5) * r, rise * r};
    }

private:
    double radiansPerHz_;
    double highestHz_;
    double alphaPerSine_;
};

} // namespace amberlow::engine
