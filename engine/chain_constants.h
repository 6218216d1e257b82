// The constants of the compressor's signal chain, each named once with its unit: the sections'
// designs, the glides and fades, the detector and the envelope's program dependence.
#pragma once

#include "engine/sample_rate.h"

namespace amberlow::engine {

// The sections as constructed, before the host's rate is known.
inline constexpr double kConstructionRateHz = kFallbackRateHz;
inline constexpr double kSideHighPassHz = 40.0;
inline constexpr double kSideHighPassQ = 0.3;
inline constexpr double kFastAverageHz = 5.0;
inline constexpr double kSlowAverageConstructionHz = 20.0;
inline constexpr double kSlowAverageHz = 2.0;
inline constexpr double kAverageQ = 0.5;
inline constexpr double kOpticalEnvelopeConstructionHz = 1.0;
inline constexpr double kOpticalEnvelopeQ = 0.1;
inline constexpr double kMeterConstructionHz = 2.0;
inline constexpr double kMeterHz = 0.7 * 1000.0 / 300.0;
inline constexpr double kMeterQ = 0.583;

// Per-sample step of the drive and output glides: a time constant of 1000 samples at any rate.
inline constexpr double kGlideStep = 0.001;
// A new Process position or Ratio fades in over this time, the same at any rate. A level change
// over a shorter time is heard as a click (a Ratio from 1.2:1 to 10:1 changes a tone's level by
// 60 %: over 5 ms that leaves 3 % of the peak beside the tone, over 20 ms under 1 %); a longer one
// no longer feels immediate.
inline constexpr double kChangeFadeSeconds = 0.020;
// The detector power of the two high-passed channels: their summed squares times this weight.
inline constexpr double kPowerWeight = 0.7071;
// The envelope after suspend, and the floor it is held at while running (a power).
inline constexpr double kEnvelopeAtRest = 0.0001;
inline constexpr double kEnvelopeFloor = 0.001;
// The fast and slow power averages are raised to this before their ratio is taken.
inline constexpr double kAverageFloor = 1e-6;
// The envelope's cut-off in Hz is kCutoffPerTime * speed / timeConstantSeconds, with speed in
// [0.1, 4.1) from the averages' ratio U: speed = kSpeedRange * U / (U + 1) + kSlowestSpeed, and U
// is kAverageRatioWeight times the fast average over the slow one.
inline constexpr double kAverageRatioWeight = 0.2;
inline constexpr double kSpeedRange = 4.0;
inline constexpr double kSlowestSpeed = 0.1;
inline constexpr double kCutoffPerTime = 0.7;

} // namespace amberlow::engine
