// The arctangent of the gain curves and the valve stage, inline, without branches and the same on
// every platform and in every lane. The magnitude a is reduced to t with |t| <= tan(pi/8) by one
// division: t = a below tan(pi/8), (a - 1) / (a + 1) (plus pi/4) up to tan(3pi/8), -1 / a (plus
// pi/2) above. A minimax polynomial in t^2 then gives atan t within about 4e-15 relative, so the
// result is within a few ulp of the exact value everywhere.
#pragma once

#include "engine/vector_maths.h"

namespace amberlow::engine {

namespace detail {

// atan t = t + t^3 p(t^2) on |t| <= tan(pi/8).
inline constexpr double kArctangentPolynomial[] = {
    -0.33333333333333246,  0.19999999999898408,  -0.14285714266096618,  0.11111109636534361,
    -0.090908525571760494, 0.076910551583931493, -0.066496136952916693, 0.057363321659076425,
    -0.044833346222728861, 0.022750526993361672,
};
inline constexpr double kTanEighthPi = 0.41421356237309503;
inline constexpr double kTanThreeEighthsPi = 2.414213562373095;

} // namespace detail

// For one double, or for each lane of a vector of doubles. Infinities give +-pi/2, NaN stays NaN.
template <class V> [[gnu::always_inline]] inline V arctangent(V x) {
    using namespace detail;
    const V a = magnitude(x);
    const auto above = a > kTanThreeEighthsPi;
    const auto middle = a > kTanEighthPi;
    const V numerator = above ? V{} - 1.0 : (middle ? a - 1.0 : a);
    const V denominator = above ? a : (middle ? a + 1.0 : V{} + 1.0);
    const V t = numerator / denominator;
    const V square = t * t;
    const V series = t + t * (square * polynomial(square, kArctangentPolynomial));
    // pi/2 and pi/4 as a rounded value and its remainder, the remainder joining the small part.
    const V baseHigh = above ? V{} + 1.5707963267948966 : (middle ? V{} + 0.7853981633974483 : V{});
    const V baseLow =
        above ? V{} + 6.123233995736766e-17 : (middle ? V{} + 3.061616997868383e-17 : V{});
    return withSign(baseHigh + (baseLow + series), x);
}

} // namespace amberlow::engine
