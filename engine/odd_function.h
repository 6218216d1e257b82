// The frame of the engine's own odd functions: f(x) = sign(x) f(|x|), where f(|x|) is computed by
// a method chosen by the range |x| falls in. The pair form evaluates both lanes at once when they
// fall in the same range, and lane by lane otherwise, so each lane gets exactly the scalar result.
#pragma once

#include "engine/double_pair.h"

#include <cmath>

namespace amberlow::engine {

// rangeOf(double magnitude) picks the method; ofMagnitude(magnitude, range) applies it to a
// double or to a pair.
template <class RangeOf, class OfMagnitude>
[[gnu::always_inline]] inline double oddFunction(double x, RangeOf rangeOf,
                                                 OfMagnitude ofMagnitude) {
    const double a = std::fabs(x);
    return std::copysign(ofMagnitude(a, rangeOf(a)), x);
}

template <class RangeOf, class OfMagnitude>
[[gnu::always_inline]] inline DoublePair oddFunction(DoublePair x, RangeOf rangeOf,
                                                     OfMagnitude ofMagnitude) {
    const DoublePair a = magnitude(x);
    const auto range = rangeOf(a[0]);
    if (range != rangeOf(a[1])) {
        return DoublePair{oddFunction(x[0], rangeOf, ofMagnitude),
                          oddFunction(x[1], rangeOf, ofMagnitude)};
    }
    return withSign(ofMagnitude(a, range), x);
}

} // namespace amberlow::engine
