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

// The square root, correctly rounded as the scalar one is, of each lane.
template <class V> [[gnu::always_inline]] inline V squareRoot(V x) {
    if constexpr (sizeof(V) == 16) {
        return __builtin_ia32_sqrtpd(x);
    } else {
        return __builtin_ia32_sqrtpd256(x);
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

namespace detail {

template <class V> struct PowersOf {
    V x, x2, x4, x8;

    template <std::size_t K> V power() const {
        static_assert(K == 1 || K == 2 || K == 4 || K == 8);
        return K == 1 ? x : (K == 2 ? x2 : (K == 4 ? x4 : x8));
    }
};

// c[From] + c[From + 1] x + ... over Count coefficients: the lower terms up to the largest power of
// two below Count, plus the rest times x to that power.
template <std::size_t From, std::size_t Count, class V, std::size_t N>
[[gnu::always_inline]] inline V estrinSum(const PowersOf<V>& x, const double (&c)[N]) {
    if constexpr (Count == 1) {
        return V{} + c[From];
    } else {
        constexpr std::size_t kLower = std::bit_floor(Count - 1);
        const V lower = estrinSum<From, kLower>(x, c);
        const V upper = estrinSum<From + kLower, Count - kLower>(x, c);
        return lower + upper * x.template power<kLower>();
    }
}

} // namespace detail

// c[0] + c[1] x + c[2] x^2 + ..., by Estrin's scheme: neighbouring terms paired with x, the pairs
// paired with x^2, and so on, so that the sum is a shallow tree rather than one long chain of
// dependent steps.
template <class V, std::size_t N>
[[gnu::always_inline]] inline V polynomial(V x, const double (&c)[N]) {
    static_assert(N <= 16);
    const V x2 = x * x;
    const V x4 = x2 * x2;
    return detail::estrinSum<0, N>(detail::PowersOf<V>{x, x2, x4, x4 * x4}, c);
}

} // namespace amberlow::engine
