// The arctangent of the gain curves and the valve stage, inline, without branches and the same on
// every platform and in every lane. The magnitude a is reduced to t with |t| <= tan(pi/8) by one
// division: t = a below tan(pi/8), (a - 1) / (a + 1) (plus pi/4) up to tan(3pi/8), -1 / a (plus
// pi/2) above. A minimax polynomial in t^2 then gives atan t within about 3e-14 relative, far
// below what the chain can notice, and the result is within that everywhere.
#pragma once

#include "engine/vector_maths.h"

namespace amberlow::engine {

namespace detail {

// atan t = t + t^3 p(t^2) on |t| <= tan(pi/8).
inline constexpr double kArctangentPolynomial[] = {
    -0.33333333331663684, 0.19999999680643882, -0.14285693345782152, 0.11110444021173113,
    -0.0907906166578535,  0.07568008566573213, -0.05889131225910458, 0.030866401497402603,
};
inline constexpr double kTanEighthPi = 0.41421356237309503;
inline constexpr double kTanThreeEighthsPi = 2.414213562373095;

} // namespace detail

// The function in two halves, so that a loop over many arguments can take each half in a loop of
// its own: the reduction to t (with its division), and the rest, which takes t and the argument.
template <class V> [[gnu::always_inline]] inline V arctangentReduced(V x) {
    using namespace detail;
    const V a = magnitude(x);
    const auto above = a > kTanThreeEighthsPi;
    const auto middle = a > kTanEighthPi;
    const V numerator = above ? V{} - 1.0 : (middle ? a - 1.0 : a);
    const V denominator = above ? a : (middle ? a + 1.0 : V{} + 1.0);
    return numerator / denominator;
}

template <class V> [[gnu::always_inline]] inline V arctangentFromReduced(V t, V x) {
    using namespace detail;
    const V a = magnitude(x);
    const auto above = a > kTanThreeEighthsPi;
    const auto middle = a > kTanEighthPi;
    const V square = t * t;
    const V series = t + t * (square * polynomial(square, kArctangentPolynomial));
    // pi/2 and pi/4 as a rounded value and its remainder, the remainder joining the small part.
    const V baseHigh = above ? V{} + 1.5707963267948966 : (middle ? V{} + 0.7853981633974483 : V{});
    const V baseLow =
        above ? V{} + 6.123233995736766e-17 : (middle ? V{} + 3.061616997868383e-17 : V{});
    return withSign(baseHigh + (baseLow + series), x);
}

// For one double, or for each lane of a vector of doubles. Infinities give +-pi/2, NaN stays NaN.
template <class V> [[gnu::always_inline]] inline V arctangent(V x) {
    return arctangentFromReduced(arctangentReduced(x), x);
}

} // namespace amberlow::engine
