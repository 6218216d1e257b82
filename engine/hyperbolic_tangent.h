// The hyperbolic tangent of the gain curves and the valve stage, inline, without branches and the
// same on every platform and in every lane: tanh a = E / (E + 2) with E = e^(2a) - 1, for the
// magnitude a held at 20 at most (tanh 20 rounds to 1). E comes from 2a = k ln 2 + r with
// |r| <= ln(2) / 2: a minimax polynomial gives e^r - 1 within about 1e-16 relative, and
// E = 2^k (e^r - 1) + (2^k - 1) is exactly that for k = 0, so small arguments keep their relative
// accuracy. The result is within a few ulp of the exact value everywhere.
#pragma once

#include "engine/vector_maths.h"

namespace amberlow::engine {

namespace detail {

// e^r - 1 = r + r^2 (1/2 + r p(r)) on |r| <= ln(2) / 2.
inline constexpr double kExpMinusOnePolynomial[] = {
    0.16666666666666667,   0.041666666666651367,  0.0083333333333321567,
    0.0013888888905871346, 0.0001984126985433077, 2.4801536409064086e-5,
    2.7557280082684684e-6, 2.7613795554519859e-7, 2.5095545981700221e-8,
};
inline constexpr double kTanhSaturatedFrom = 20.0;
inline constexpr double kInverseLn2 = 1.4426950408889634;
// ln 2 in a part whose products with small integers are exact, and the rest.
inline constexpr double kLn2High = 6.93147180369123816490e-01;
inline constexpr double kLn2Low = 1.90821492927058770002e-10;

} // namespace detail

// For one double, or for each lane of a vector of doubles. Infinities give +-1, NaN stays NaN.
template <class V> [[gnu::always_inline]] inline V hyperbolicTangent(V x) {
    using namespace detail;
    const V a = magnitude(x);
    const V twice = 2.0 * (a > kTanhSaturatedFrom ? V{} + kTanhSaturatedFrom : a);
    const V shifted = twice * kInverseLn2 + kRoundingShift;
    const V k = shifted - kRoundingShift;
    const V r = (twice - k * kLn2High) - k * kLn2Low;
    const V expMinusOne = r + r * (r * (0.5 + r * polynomial(r, kExpMinusOnePolynomial)));
    const V scale = powerOfTwo(shifted);
    const V e = scale * expMinusOne + (scale - 1.0);
    return withSign(e / (e + 2.0), x);
}

} // namespace amberlow::engine
