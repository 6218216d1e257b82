/*
 * Turns a section's type, sample rate, frequency, q and gain into biquad coefficients, and sets
 * its history. The constructor and setRate both end in design(), which clamps the frequency below
 * half the rate, narrows q near that limit by a per-type exponent, and builds unnormalised
 * coefficients. It then divides them by a0. reset and rest touch only the history, so they can be
 * called in any order with the designs.
 */
#include "engine/filter_section.h"

#include "engine/sample_rate.h"

#include <cmath>

namespace {

// The Q correction widens a section toward this fraction of the sample rate; the low-pass uses a
// slightly nearer one.
constexpr double kQCorrectionEndRatio = 0.5001;
constexpr double kLowPassQCorrectionEndRatio = 0.50001;
// The low-pass's offset against denormal numbers, larger than the constructed one: it sits in the
// smoothers' feedback, where their outputs may otherwise decay toward zero.
constexpr double kLowPassDenormalOffset = 1e-12;

// The widening of a section near half the sample rate: the exponent of the Q correction per type,
// or 0 for a type that uses its raw q.
double qCorrectionExponent(int type) {
    switch (type) {
    case kFilterHighPass:
        return 6.0;
    case kFilterLowShelf:
        return 3.5;
    case kFilterPeak:
    case kFilterBandPass:
    case kFilterNotch:
        return 2.8;
    case kFilterHighShelf:
        return 4.0;
    case kFilterLowPass:
        return 8.0;
    default:
        return 0.0;
    }
}

} // namespace

CFilterSection::CFilterSection(int type_, double sampleRate_, double frequency_, double q_,
                               double gainDb_)
    : sampleRate(sampleRate_), type(type_), frequency(frequency_), q(q_), gainDb(gainDb_) {
    design();
}

void CFilterSection::setRate(double rate) {
    sampleRate = rate;
    // The rate used for this check may differ from the stored one: at 10000 Hz it counts as 44100
    // Hz, so a 20000 Hz frequency passes here, and design() then lowers it to 4990 Hz.
    const double checkRate = plausibleRateHz(rate);
    if (frequency > kHighestFrequencyRatio * checkRate) {
        frequency = kHighestFrequencyRatio * checkRate;
    }
    design();
}

void CFilterSection::design() {
    // Every coefficient starts at 1.0, so the early returns below leave 1.0 wherever they set
    // nothing.
    a0 = a1 = a2 = b0 = b1 = b2 = 1.0;
    if (frequency > kHighestFrequencyRatio * sampleRate) {
        frequency = kHighestFrequencyRatio * sampleRate;
    }
    if (type == 2 || type == 9) {
        // Legacy one-pole codes: only the pole is placed, no response is produced.
        const double p = std::pow(0.005, frequency / sampleRate);
        a0 = p;
        if (type == 9) {
            a1 = (p + 1.0) / 2.0;
        }
        return;
    }

    const double k = qCorrectionExponent(type);
    double qe = q;
    if (type == kFilterLowPass) {
        // The effective q shrinks toward zero as frequency nears the end ratio. At 0.25 S the
        // factor is about 0.996, and at the clamp of 0.499 S it is (1 - 0.998^8), about 0.016.
        qe = (1.0 - std::pow(frequency / (kLowPassQCorrectionEndRatio * sampleRate), k)) * q;
    } else if (k != 0.0) {
        qe = (1.0 - std::pow(frequency / (kQCorrectionEndRatio * sampleRate), k)) * q;
    }
    const double w = kTwoPi * frequency / sampleRate;
    const amberlow::engine::SinCos sc = amberlow::engine::sinCos(w);
    const double sn = sc.sin;
    const double cs = sc.cos;
    const double alpha = sn / (2.0 * qe);
    // A is the square root of the linear gain: 6 dB gives about 1.413. Only the shelves and the
    // peak use it, and beta only the shelves.
    const double A = std::pow(10.0, gainDb / 40.0);
    const double beta = sn * std::sqrt(A) / qe;

    double nb0 = 1.0, nb1 = 1.0, nb2 = 1.0, na0 = 1.0, na1 = 1.0, na2 = 1.0;
    switch (type) {
    case kFilterHighPass:
        nb0 = (1.0 + cs) / 2.0;
        nb1 = -(1.0 + cs);
        nb2 = (1.0 + cs) / 2.0;
        na0 = 1.0 + alpha;
        na1 = -2.0 * cs;
        na2 = 1.0 - alpha;
        break;
    case kFilterLowShelf:
        nb0 = A * ((A + 1.0) - (A - 1.0) * cs + beta);
        nb1 = 2.0 * A * ((A - 1.0) - (A + 1.0) * cs);
        nb2 = A * ((A + 1.0) - (A - 1.0) * cs - beta);
        na0 = (A + 1.0) + (A - 1.0) * cs + beta;
        na1 = -2.0 * ((A - 1.0) + (A + 1.0) * cs);
        na2 = (A + 1.0) + (A - 1.0) * cs - beta;
        break;
    case kFilterPeak:
        nb0 = 1.0 + alpha * A;
        nb1 = -2.0 * cs;
        nb2 = 1.0 - alpha * A;
        na0 = 1.0 + alpha / A;
        na1 = -2.0 * cs;
        na2 = 1.0 - alpha / A;
        break;
    case kFilterBandPass:
        nb0 = alpha;
        nb1 = 0.0;
        nb2 = -alpha;
        na0 = 1.0 + alpha;
        na1 = -2.0 * cs;
        na2 = 1.0 - alpha;
        break;
    case kFilterNotch:
        nb0 = 1.0;
        nb1 = -2.0 * cs;
        nb2 = 1.0;
        na0 = 1.0 + alpha;
        na1 = -2.0 * cs;
        na2 = 1.0 - alpha;
        break;
    case kFilterHighShelf:
        nb0 = A * ((A + 1.0) + (A - 1.0) * cs + beta);
        nb1 = -2.0 * A * ((A - 1.0) + (A + 1.0) * cs);
        nb2 = A * ((A + 1.0) + (A - 1.0) * cs - beta);
        na0 = (A + 1.0) - (A - 1.0) * cs + beta;
        na1 = 2.0 * ((A - 1.0) - (A + 1.0) * cs);
        na2 = (A + 1.0) - (A - 1.0) * cs - beta;
        break;
    case kFilterLowPass:
        nb0 = (1.0 - cs) / 2.0;
        nb1 = 1.0 - cs;
        nb2 = (1.0 - cs) / 2.0;
        na0 = 1.0 + alpha;
        na1 = -2.0 * cs;
        na2 = 1.0 - alpha;
        break;
    case kFilterAllPass:
        nb0 = 1.0 - alpha;
        nb1 = -2.0 * cs;
        nb2 = 1.0 + alpha;
        na0 = 1.0 + alpha;
        na1 = -2.0 * cs;
        na2 = 1.0 - alpha;
        break;
    // Off and unknown types keep all six coefficients at 1.0, unnormalised.
    default:
        return;
    }
    // a0 keeps the raw denominator, while the other five are divided by it; the step in run reads
    // only those five.
    a0 = na0;
    a1 = na1 / na0;
    a2 = na2 / na0;
    b0 = nb0 / na0;
    b1 = nb1 / na0;
    b2 = nb2 / na0;
    // Only a low-pass design raises the offset. Other types keep its current magnitude, whose sign
    // run flips on every tick.
    if (type == kFilterLowPass) {
        denormalOffset = kLowPassDenormalOffset;
    }
}

void CFilterSection::reset() {
    rest(0.0);
}

void CFilterSection::rest(double value) {
    // Inputs and outputs all equal the value, the steady state of a unity-gain low-pass fed that
    // value.
    x0 = x1 = x2 = value;
    y0 = y1 = y2 = value;
}
