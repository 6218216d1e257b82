// The hyperbolic tangent of the gain curves and the valve stage, inline and the same on every
// platform. Arguments below 1/4 take the Taylor series directly; up to 20 the argument is reduced
// to a breakpoint c (spaced 1/32 below 1, 1/4 above) by tanh(c + r) = T + r' (1 - T^2) / (1 + T r')
// with T = tanh c and r' = tanh r; beyond 20 the value is 1 to the last bit. The breakpoint values
// carry about 106 bits and the correction is small beside T, so the result is within 1 ulp of the
// exact value over the whole domain (the tests hold it to the standard library on dense sweeps).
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

enum class TanhRange { kSeries, kFine, kCoarse, kSaturated };

inline constexpr double kTanhFinePerUnit = 32.0;
inline constexpr double kTanhCoarsePerUnit = 4.0;

[[gnu::always_inline]] inline TanhRange tanhRange(double magnitude) {
    constexpr double kSeriesLimit = 0.25;
    constexpr double kFineLimit = 1.0;
    constexpr double kCoarseLimit = 20.0;
    if (magnitude < kSeriesLimit) {
        return TanhRange::kSeries;
    }
    if (magnitude < kFineLimit) {
        return TanhRange::kFine;
    }
    // NaN lands with the saturated values, which keeps it NaN.
    return magnitude < kCoarseLimit ? TanhRange::kCoarse : TanhRange::kSaturated;
}

template <class V, int SeriesTerms>
[[gnu::always_inline]] inline V tanhFromBreakpoint(V a, const tables::TanhBreakpoint* table,
                                                   double perUnit) {
    using tables::TanhBreakpoint;
    const Breakpoint<V> c(a, perUnit);
    const V tanhOfRest = oddSeries<SeriesTerms>(a - c.at, tables::kTanhSeries);
    const V hi = c.read(table, &TanhBreakpoint::hi);
    const V correction =
        tanhOfRest * c.read(table, &TanhBreakpoint::slope) / (1.0 + hi * tanhOfRest);
    return hi + (c.read(table, &TanhBreakpoint::lo) + correction);
}

template <class V> [[gnu::always_inline]] inline V tanhOfMagnitude(V a, TanhRange range) {
    switch (range) {
    case TanhRange::kSeries:
        return oddSeries<13>(a, tables::kTanhSeries);
    case TanhRange::kFine:
        return tanhFromBreakpoint<V, 6>(a, tables::kTanhFine, kTanhFinePerUnit);
    case TanhRange::kCoarse:
        return tanhFromBreakpoint<V, 9>(a, tables::kTanhCoarse, kTanhCoarsePerUnit);
    default:
        // Infinity gives 1 and NaN stays NaN.
        return a == a ? V{} + 1.0 : a;
    }
}

} // namespace detail

// For one double, or for each lane of a pair.
template <class V> [[gnu::always_inline]] inline V hyperbolicTangent(V x) {
    return oddFunction(x, detail::tanhRange,
                       [](auto a, auto range) { return detail::tanhOfMagnitude(a, range); });
}

} // namespace amberlow::engine
