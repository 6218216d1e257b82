// The hyperbolic tangent of the gain curves and the valve stage, inline and the same on every
// platform. Arguments below 1/4 take the Taylor series directly; up to 20 the argument is reduced
// to a breakpoint c (spaced 1/32 below 1, 1/4 above) by tanh(c + r) = T + r' (1 - T^2) / (1 + T r')
// with T = tanh c and r' = tanh r; beyond 20 the value is 1 to the last bit. The breakpoint values
// carry about 106 bits and the correction is small beside T, so the result is within 1 ulp of the
// exact value over the whole domain (the tests hold it to the standard library on dense sweeps).
#pragma once

#include "engine/function_tables.h"
#include "engine/odd_series.h"

#include <cmath>

namespace amberlow::engine {

namespace detail {

inline double tanhFromBreakpoint(const tables::TanhBreakpoint& at, double tanhOfRest) {
    const double correction = tanhOfRest * at.slope / (1.0 + at.hi * tanhOfRest);
    return at.hi + (at.lo + correction);
}

} // namespace detail

[[gnu::always_inline]] inline double hyperbolicTangent(double x) {
    using namespace tables;
    constexpr double kSeriesLimit = 0.25;
    constexpr double kFineLimit = 1.0;
    constexpr double kFinePerUnit = 32.0;
    constexpr double kCoarseLimit = 20.0;
    constexpr double kCoarsePerUnit = 4.0;
    const double a = std::fabs(x);
    double result;
    if (a < kSeriesLimit) {
        result = oddSeries<13>(a, kTanhSeries);
    } else if (a < kFineLimit) {
        const int k = static_cast<int>(a * kFinePerUnit + 0.5);
        const double r = a - k / kFinePerUnit;
        result = detail::tanhFromBreakpoint(kTanhFine[k], oddSeries<6>(r, kTanhSeries));
    } else if (a < kCoarseLimit) {
        const int k = static_cast<int>(a * kCoarsePerUnit + 0.5);
        const double r = a - k / kCoarsePerUnit;
        result = detail::tanhFromBreakpoint(kTanhCoarse[k], oddSeries<9>(r, kTanhSeries));
    } else {
        // Infinity gives 1 and NaN stays NaN.
        result = a == a ? 1.0 : a;
    }
    return std::copysign(result, x);
}

} // namespace amberlow::engine
