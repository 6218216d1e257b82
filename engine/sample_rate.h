// The range of sample rates the detector is designed for. A rate outside it (no host sends one)
// is taken for the usual rate instead, so that every design stays well inside half the rate.
#pragma once

inline constexpr double kLowestRateHz = 20000.0;
inline constexpr double kHighestRateHz = 200000.0;
inline constexpr double kFallbackRateHz = 44100.0;

inline double plausibleRateHz(double rateHz) {
    return (rateHz < kLowestRateHz || rateHz > kHighestRateHz) ? kFallbackRateHz : rateHz;
}
