// Turning computed positions into whole pixels without undefined behaviour: values set from
// outside may lie far beyond a control's range, or be no number at all.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace toolkit {

// value truncated toward zero, held inside the 32-bit range; 0 for NaN.
inline std::int32_t truncateToPixels(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value < kLowest    ? kLowest
                                     : value > kHighest ? kHighest
                                                        : value);
}

} // namespace toolkit
