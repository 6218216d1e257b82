// The hyperbolic tangent of the gain curves and the valve stage, inline, without branches and the
// same on every platform and in every lane: tanh a = E / (E + 2) with E = e^(2a) - 1, for the
// magnitude a held at 20 at most (tanh 20 rounds to 1). E comes from 2a = k ln 2 + r with
// |r| <= ln(2) / 2: a minimax polynomial gives e^r - 1 within about 2e-15 relative, and
// E = 2^k (e^r - 1) + (2^k - 1) is exactly that for k = 0, so small arguments keep their relative
// accuracy. The result is within about 2e-15 of the exact value everywhere.
#pragma once

#include "engine/vector_maths.h"

namespace amberlow::engine {

namespace detail {

// e^r - 1 = r + r^2 (1/2 + r p(r)) on |r| <= ln(2) / 2.
inline constexpr double kExpMinusOnePolynomial[] = {
    0.16666666666632893,   0.041666666666902406,  0.008333333361669259,  0.001388888880241096,
    0.0001984119720822934, 2.480166700219011e-05, 2.763014181438289e-06, 2.756204592666266e-07,
};
inline constexpr double kTanhSaturatedFrom = 20.0;
inline constexpr double kInverseLn2 = 1.4426950408889634;
// ln 2 in a part whose products with small integers are exact, and the rest.
inline constexpr double kLn2High = 6.93147180369123816490e-01;
inline constexpr double kLn2Low = 1.90821492927058770002e-10;

} // namespace detail

// The function in two halves, so that a loop over many arguments can take each half in a loop of
// its own: E = e^(2|x|) - 1, and the rest (with its division), which takes E and the argument.
template <class V> [[gnu::always_inline]] inline V hyperbolicTangentReduced(V x) {
    using namespace detail;
    const V a = magnitude(x);
    const V twice = 2.0 * (a > kTanhSaturatedFrom ? V{} + kTanhSaturatedFrom : a);
    const V shifted = twice * kInverseLn2 + kRoundingShift;
    const V k = shifted - kRoundingShift;
    const V r = (twice - k * kLn2High) - k * kLn2Low;
    const V expMinusOne = r + r * (r * (0.5 + r * polynomial(r, kExpMinusOnePolynomial)));
    const V scale = powerOfTwo(shifted);
    return scale * expMinusOne + (scale - 1.0);
}

template <class V> [[gnu::always_inline]] inline V hyperbolicTangentFromReduced(V e, V x) {
    return withSign(e / (e + 2.0), x);
}

// For one double, or for each lane of a vector of doubles. Infinities give +-1, NaN stays NaN.
template <class V> [[gnu::always_inline]] inline V hyperbolicTangent(V x) {
    return hyperbolicTangentFromReduced(hyperbolicTangentReduced(x), x);
}

} // namespace amberlow::engine
