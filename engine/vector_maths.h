// The small pieces the engine's own functions are built from, for one double or for each lane of
// a vector of doubles (GCC's vector extension), with the same rounding in every lane.
#pragma once

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace amberlow::engine {

// |x|, and the magnitude of `magnitude` with the sign of `sign`.
template <class V> [[gnu::always_inline]] inline V magnitude(V x) {
    if constexpr (std::is_same_v<V, double>) {
        return std::fabs(x);
    } else {
        using Bits = decltype(x < x);
        return reinterpret_cast<V>(reinterpret_cast<Bits>(x) & ~(Bits{} + INT64_MIN));
    }
}

template <class V> [[gnu::always_inline]] inline V withSign(V magnitude, V sign) {
    if constexpr (std::is_same_v<V, double>) {
        return std::copysign(magnitude, sign);
    } else {
        using Bits = decltype(sign < sign);
        const Bits signBit = Bits{} + INT64_MIN;
        return reinterpret_cast<V>((reinterpret_cast<Bits>(magnitude) & ~signBit) |
                                   (reinterpret_cast<Bits>(sign) & signBit));
    }
}

// One bit per lane of a vector of doubles, set where the lane's sign bit is.
template <class V> [[gnu::always_inline]] inline int signBits(V v) {
    if constexpr (sizeof(V) == 16) {
        return __builtin_ia32_movmskpd(v);
    } else {
        return __builtin_ia32_movmskpd256(v);
    }
}

// One bit per lane, set where the lane of a vector comparison's result is true.
template <class V, class Mask> [[gnu::always_inline]] inline int trueBits(Mask mask) {
    return signBits(reinterpret_cast<V>(mask));
}

// Adding this to a double of magnitude below 2^51 rounds it to an integer, which the low bits of
// the sum's representation then hold.
inline constexpr double kRoundingShift = 6755399441055744.0; // 1.5 * 2^52

// 2^k for the integer k (from -1022 to 1023) held in shifted = k + kRoundingShift.
template <class V> [[gnu::always_inline]] inline V powerOfTwo(V shifted) {
    if constexpr (std::is_same_v<V, double>) {
        return std::bit_cast<double>((std::bit_cast<std::uint64_t>(shifted) + 1023) << 52);
    } else {
        using Bits = decltype(shifted < shifted);
        return reinterpret_cast<V>((reinterpret_cast<Bits>(shifted) + 1023) << 52);
    }
}

// c[0] + c[1] x + c[2] x^2 + ..., by Horner's rule.
template <class V, std::size_t N>
[[gnu::always_inline]] inline V polynomial(V x, const double (&c)[N]) {
    V sum = V{} + c[N - 1];
    for (std::size_t i = N - 1; i-- > 0;) {
        sum = c[i] + x * sum;
    }
    return sum;
}

} // namespace amberlow::engine
