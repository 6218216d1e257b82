// One second-order (biquad) section in direct form I with double-precision state. Every filter of
// the compressor is one of these. A tiny offset whose sign flips on every tick keeps the state away
// from denormal numbers without touching the processor's floating-point modes.
#pragma once

#include "engine/own_maths.h"

enum FilterType : int {
    kFilterOff = 0,
    kFilterHighPass = 1,
    kFilterLowShelf = 3,
    kFilterPeak = 4,
    kFilterBandPass = 5,
    kFilterNotch = 6,
    kFilterHighShelf = 7,
    kFilterLowPass = 8,
    kFilterAllPass = 10,
};

// One step of a direct form I section on the input u (offset d included), for one double or for
// each lane of a vector of doubles: y = b0 u + b1 x1 + b2 x2 - a1 y1 - a2 y2, summed in that order,
// then the histories move on and the stored output carries the offset.
template <class V>
[[gnu::always_inline]] inline V directFormStep(V u, V d, V b0, V b1, V b2, V a1, V a2, V& x1, V& x2,
                                               V& y1, V& y2) {
    const V y = b0 * u + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = u;
    y2 = y1;
    y1 = y + d;
    return y;
}

// The same step with the sum ordered so that the next stored output waits only on a
// multiplication and a subtraction after the last one: for the serial recursions, where that wait
// is the whole cost. Differs from directFormStep in the last bits.
template <class V>
[[gnu::always_inline]] inline V shortFeedbackStep(V u, V d, V b0, V b1, V b2, V a1, V a2, V& x1,
                                                  V& x2, V& y1, V& y2) {
    const V next = (((b0 * u + b1 * x1 + b2 * x2) - a2 * y2) + d) - a1 * y1;
    x2 = x1;
    x1 = u;
    y2 = y1;
    y1 = next;
    return next - d;
}

class CFilterSection {
public:
    CFilterSection(int type, double sampleRate, double frequency, double q, double gainDb);

    // Stores the rate and redesigns. For the Nyquist check of the frequency only, a rate outside
    // [20000, 200000] Hz counts as 44100 Hz.
    void setRate(double rate);
    // Recomputes the coefficients from the fields; the history stays. May lower the frequency to
    // just below half the sample rate.
    void design();
    // Clears the history; coefficients and offset stay.
    void reset();
    // Puts the history at the state of a section that has been fed `value` for ever (inputs and
    // outputs equal to it), so that a unity-gain low-pass starts out there rather than at zero.
    void rest(double value);

    double tick(double x) { return run<1>(x); }
    // Four ticks on the same held input (and the same offset) in one call.
    double tick4(double x) { return run<4>(x); }
    // A tick by shortFeedbackStep.
    double tickShortFeedback(double x) { return run<1, true>(x); }

    // The coefficients of a low-pass retune (b2 equals b0), of one design or of one per lane.
    template <class V> struct LowPassDesignOf { V a0, a1, a2, b0, b1; };
    using LowPassDesign = LowPassDesignOf<double>;

    // Fast low-pass redesign for a new frequency, clamped to [0.001 Hz, 0.499 * sampleRate], with
    // the raw q and the sine and cosine of Maths. The frequency field keeps f as given. Type,
    // offset and history are untouched, so the section keeps running without a click.
    template <class Maths = amberlow::engine::OwnMaths> void retuneLowPass(double f) {
        frequency = f;
        setLowPass(lowPassDesign<Maths>(f));
    }

    // What retuneLowPass(f) would set, without setting it.
    template <class Maths = amberlow::engine::OwnMaths>
    [[gnu::always_inline]] LowPassDesign lowPassDesign(double f) const {
        return lowPassAt(Maths::sinCos(retuneAngle(f)), q);
    }

    // The angle in radians per sample of a retune to f.
    [[gnu::always_inline]] double retuneAngle(double f) const {
        const double highest = kHighestFrequencyRatio * sampleRate;
        const double fd = f < kLowestRetuneHz ? kLowestRetuneHz : (f > highest ? highest : f);
        return kTwoPi * fd / sampleRate;
    }

    // The low-pass coefficients for the sine and cosine of the angle and the raw quality q.
    [[gnu::always_inline]] static LowPassDesign lowPassAt(amberlow::engine::SinCos sc, double q) {
        const double alpha = sc.sin / (2.0 * q);
        const double denominator = 1.0 + alpha;
        const double r = 1.0 / denominator;
        return {denominator, -2.0 * sc.cos * r, (1.0 - alpha) * r, ((1.0 - sc.cos) * 0.5) * r,
                (1.0 - sc.cos) * r};
    }

    void setLowPass(const LowPassDesign& c) {
        a0 = c.a0;
        a1 = c.a1;
        a2 = c.a2;
        b0 = c.b0;
        b1 = c.b1;
        b2 = c.b0;
    }

    static constexpr double kTwoPi = 6.283185307179586;
    // Highest frequency a section is designed for, as a fraction of its sample rate.
    static constexpr double kHighestFrequencyRatio = 0.499;
    static constexpr double kLowestRetuneHz = 0.001;

    double sampleRate;
    int type;
    double frequency;
    double q;
    double gainDb;
    static constexpr double kInitialDenormalOffset = 1e-14;
    double denormalOffset = kInitialDenormalOffset;
    double a0 = 1.0, a1 = 1.0, a2 = 1.0, b0 = 1.0, b1 = 1.0, b2 = 1.0;
    double x0 = 0.0, x1 = 0.0, x2 = 0.0;
    double y0 = 0.0, y1 = 0.0, y2 = 0.0;

private:
    template <int Steps, bool ShortFeedback = false> double run(double x) {
        if (type == kFilterOff) {
            return x;
        }
        const double d = -denormalOffset;
        denormalOffset = d;
        const double u = x + d;
        x0 = u;
        double y = 0.0;
        for (int i = 0; i < Steps; ++i) {
            y = ShortFeedback ? shortFeedbackStep(u, d, b0, b1, b2, a1, a2, x1, x2, y1, y2)
                              : directFormStep(u, d, b0, b1, b2, a1, a2, x1, x2, y1, y2);
        }
        y0 = y;
        return y;
    }
};
