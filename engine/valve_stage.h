// The valve saturation stage: an asymmetric soft clipper with slope 1 at zero. The positive half
// saturates toward S * pi / 2, the negative half toward -S / 0.64. Harder Ratio positions use a
// smaller scale S and so saturate earlier.
#pragma once

#include "engine/own_maths.h"

struct ValveScale {
    double scale;
    double inverse;
};

// Scale S and its inverse per Ratio position, each inverse computed as its own quotient so that it
// carries the rounding the renders were made with.
inline constexpr ValveScale kValveScales[7] = {
    {32.0 * 0.7, 0.03125 / 0.7}, {22.6272 * 0.7, 0.044194597652382976 / 0.7},
    {16.0 * 0.5, 0.0625 / 0.5},  {11.3136 * 0.5, 0.08838919530476595 / 0.5},
    {8.0 * 0.5, 0.125 / 0.5},    {5.64 * 0.5, 0.1773049645390071 / 0.5},
    {4.0 * 0.7, 0.25 / 0.7},
};

// The slope of the negative half's hyperbolic tangent, relative to the positive half's arctangent.
inline constexpr double kValveNegativeSlope = -0.64;

// The two halves, for one double or each lane of a vector.
template <class Maths, class V> V valveNegativeHalfWith(V y, double scale, double inverse) {
    return scale * Maths::tanh(kValveNegativeSlope * inverse * y) / kValveNegativeSlope;
}
template <class Maths, class V> V valvePositiveHalfWith(V y, double scale, double inverse) {
    return scale * Maths::atan(y * inverse);
}

template <class Maths>
[[gnu::always_inline]] inline double valveShapeWith(double y, double scale, double inverse) {
    return y < 0.0 ? valveNegativeHalfWith<Maths>(y, scale, inverse)
                   : valvePositiveHalfWith<Maths>(y, scale, inverse);
}

// The engine's halves: the same shapes with the negative half's constant quotient taken out as
// one factor, which saves a division and differs from the halves above only in the last bits.
template <class V>
[[gnu::always_inline]] inline V valveNegativeHalf(V y, double scale, double inverse) {
    return (scale / kValveNegativeSlope) *
           amberlow::engine::hyperbolicTangent(kValveNegativeSlope * inverse * y);
}
template <class V>
[[gnu::always_inline]] inline V valvePositiveHalf(V y, double scale, double inverse) {
    return scale * amberlow::engine::arctangent(y * inverse);
}

inline double valveShape(double y, double scale, double inverse) {
    return y < 0.0 ? valveNegativeHalf(y, scale, inverse) : valvePositiveHalf(y, scale, inverse);
}

// Each lane of a vector of doubles: one half for all lanes when they have the same sign,
// otherwise both halves and each lane takes its own.
template <class V>
[[gnu::always_inline]] inline V valveShapeLanes(V y, double scale, double inverse) {
    using namespace amberlow::engine;
    constexpr int kAllLanes = (1 << sizeof(V) / sizeof(double)) - 1;
    const int negative = trueBits<V>(y < 0.0);
    if (negative == kAllLanes) {
        return valveNegativeHalf(y, scale, inverse);
    }
    if (negative == 0) {
        return valvePositiveHalf(y, scale, inverse);
    }
    return y < 0.0 ? valveNegativeHalf(y, scale, inverse) : valvePositiveHalf(y, scale, inverse);
}
