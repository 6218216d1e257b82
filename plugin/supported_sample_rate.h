// The sample rates the effect runs at: the range the engine's detector is designed for (a NaN
// lies in no range). No host sends another on purpose; the LV2 build makes no instance at one,
// and the VST build keeps the last good rate, so the output stays finite and sounds as designed.
#pragma once

#include "engine/sample_rate.h"

inline bool isSupportedSampleRate(double rateHz) {
    return rateHz >= kLowestRateHz && rateHz <= kHighestRateHz;
}
