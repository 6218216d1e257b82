// The arctangent of the gain curves and the valve stage, inline and the same on every platform.
// Arguments below 1/8 take the Taylor series directly; up to 8 the argument is reduced to a
// breakpoint c = k / 32 by atan(x) = atan(c) + atan((x - c) / (1 + x c)), leaving at most 1/64 for
// a short series; above 8, atan(x) = pi / 2 - atan(1 / x). The breakpoint values carry about 106
// bits, so the only sizeable error is the final rounding: within 1 ulp of the exact value over
// the whole domain (the tests hold it to the standard library on dense sweeps).
#pragma once

#include "engine/function_tables.h"
#include "engine/odd_series.h"

#include <cmath>

namespace amberlow::engine {

[[gnu::always_inline]] inline double arctangent(double x) {
    using namespace tables;
    constexpr double kSeriesLimit = 0.125;
    constexpr double kTableLimit = 8.0;
    constexpr double kBreakpointsPerUnit = 32.0;
    const double a = std::fabs(x);
    double result;
    if (a < kSeriesLimit) {
        result = oddSeries<10>(a, kArctangentSeries);
    } else if (a <= kTableLimit) {
        const int k = static_cast<int>(a * kBreakpointsPerUnit + 0.5);
        const double c = k / kBreakpointsPerUnit;
        const double r = (a - c) / (1.0 + a * c);
        result = kArctangentAt[k].hi + (kArctangentAt[k].lo + oddSeries<6>(r, kArctangentSeries));
    } else {
        // Infinity gives pi / 2 and NaN stays NaN.
        const double u = 1.0 / a;
        result = kHalfPi.hi + (kHalfPi.lo - oddSeries<10>(u, kArctangentSeries));
    }
    return std::copysign(result, x);
}

} // namespace amberlow::engine
