// Sine and cosine of one angle, for the filter designs. The envelope redesigns its low-pass every
// sample at an angle far below a quarter radian (its fastest cut-off, 574 Hz, is under 0.2 rad at
// 20 kHz), where Taylor series give both; larger and non-finite angles take the standard library.
//
// The envelope's feedback coefficients depend on 1 - cos w, which for a slow cut-off is a
// difference of about 1e-10 between numbers near 1: the last bit of the cosine decides it. So the
// cosine is rounded once, from its exactly computed leading terms, like a correctly rounded one;
// the sine is good to a few hundredths of an ulp before its final rounding.
#pragma once

#include "engine/vector_maths.h"

#include <cmath>

namespace amberlow::engine {

template <class V> struct SinCosOf {
    V sin;
    V cos;
};
using SinCos = SinCosOf<double>;

inline constexpr double kSinCosSeriesLimitRadians = 0.25;

// The series alone, for angles in (0, kSinCosSeriesLimitRadians], of one double or of each lane of
// a vector of doubles.
template <class V> [[gnu::always_inline]] inline SinCosOf<V> sinCosSeries(V w) {
    // w^2 exactly, as square + squareError, from w split into two 26-bit halves.
    constexpr double kSplitter = 134217729.0; // 2^27 + 1
    const V scaled = kSplitter * w;
    const V high = scaled - (scaled - w);
    const V low = w - high;
    const V square = w * w;
    const V squareError = ((high * high - square) + 2.0 * high * low) + low * low;

    // sin w = w - w^3/3! + w^5/5! - ..., to w^13 (the next term is below 2^-60 of w).
    constexpr double kSinTail[] = {-1.0 / 6.0,     1.0 / 120.0,       -1.0 / 5040.0,
                                   1.0 / 362880.0, -1.0 / 39916800.0, 1.0 / 6227020800.0};
    const V sinTail = polynomial(square, kSinTail);
    const V sine = w + w * (square * sinTail);

    // cos w = 1 - w^2/2 + w^4/4! - ..., to w^12. 1 - w^2/2 is kept as a rounded sum and its exact
    // error, and everything smaller joins that error before the one final rounding.
    constexpr double kCosTail[] = {1.0 / 24.0, -1.0 / 720.0, 1.0 / 40320.0, -1.0 / 3628800.0,
                                   1.0 / 479001600.0};
    const V cosTail = square * square * polynomial(square, kCosTail);
    const V half = 0.5 * square;
    const V lead = 1.0 - half;
    const V leadError = (1.0 - lead) - half;
    const V cosine = lead + (leadError + (cosTail - 0.5 * squareError));
    return {sine, cosine};
}

[[gnu::always_inline]] inline SinCos sinCos(double angleRadians) {
    const double w = angleRadians;
    if (!(std::fabs(w) <= kSinCosSeriesLimitRadians)) {
        return {std::sin(w), std::cos(w)};
    }
    const SinCos series = sinCosSeries(std::fabs(w));
    return {std::copysign(series.sin, w), series.cos};
}

} // namespace amberlow::engine
