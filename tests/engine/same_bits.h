// Bit-for-bit comparisons: 0.0 and -0.0 differ, as do NaNs of different payloads.
#pragma once

#include <cmath>
#include <cstring>
#include <vector>

inline bool sameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The same bits, or both NaN whatever their payloads.
inline bool sameBitsOrNaN(double a, double b) {
    return sameBits(a, b) || (std::isnan(a) && std::isnan(b));
}

template <typename T> bool sameBits(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0;
}
