// The arctangent of the gain curves and the valve stage, inline and the same on every platform.
// Arguments below 1/8 take the Taylor series directly; up to 8 the argument is reduced to a
// breakpoint c = k / 32 by atan(x) = atan(c) + atan((x - c) / (1 + x c)), leaving at most 1/64 for
// a short series; above 8, atan(x) = pi / 2 - atan(1 / x). The breakpoint values carry about 106
// bits, so the only sizeable error is the final rounding: within 1 ulp of the exact value over
// the whole domain (the tests hold it to the standard library on dense sweeps).
//
// The pair overload evaluates two arguments in the two lanes of one register when both fall in
// the same range, each lane exactly as the scalar routine would.
#pragma once

#include "engine/breakpoint_lookup.h"
#include "engine/function_tables.h"
#include "engine/odd_function.h"
#include "engine/odd_series.h"

#include <cmath>

namespace amberlow::engine {

namespace detail {

enum class ArctangentRange { kSeries, kTable, kReciprocal };

[[gnu::always_inline]] inline ArctangentRange arctangentRange(double magnitude) {
    constexpr double kSeriesLimit = 0.125;
    constexpr double kTableLimit = 8.0;
    if (magnitude < kSeriesLimit) {
        return ArctangentRange::kSeries;
    }
    // NaN lands with the reciprocal, which keeps it NaN; infinity gives pi / 2 there.
    return magnitude <= kTableLimit ? ArctangentRange::kTable : ArctangentRange::kReciprocal;
}

template <class V>
[[gnu::always_inline]] inline V arctangentOfMagnitude(V a, ArctangentRange range) {
    using namespace tables;
    constexpr double kBreakpointsPerUnit = 32.0;
    switch (range) {
    case ArctangentRange::kSeries:
        return oddSeries<10>(a, kArctangentSeries);
    case ArctangentRange::kTable: {
        const Breakpoint<V> c(a, kBreakpointsPerUnit);
        const V r = (a - c.at) / (1.0 + a * c.at);
        return c.read(kArctangentAt, &SplitValue::hi) +
               (c.read(kArctangentAt, &SplitValue::lo) + oddSeries<6>(r, kArctangentSeries));
    }
    default: {
        const V u = 1.0 / a;
        return kHalfPi.hi + (kHalfPi.lo - oddSeries<10>(u, kArctangentSeries));
    }
    }
}

} // namespace detail

// For one double, or for each lane of a pair.
template <class V> [[gnu::always_inline]] inline V arctangent(V x) {
    return oddFunction(x, detail::arctangentRange,
                       [](auto a, auto range) { return detail::arctangentOfMagnitude(a, range); });
}

} // namespace amberlow::engine
