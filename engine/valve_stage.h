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

// The engine's form of the stage for one Ratio position: the same halves with the negative half's
// constant quotient taken out as one factor, each half's factors computed once. Saves a division
// and differs from the halves above only in the last bits.
class ValveHalves {
public:
    explicit ValveHalves(const ValveScale& v)
        : scale_(v.scale), inverse_(v.inverse), negativeScale_(v.scale / kValveNegativeSlope),
          negativeInverse_(kValveNegativeSlope * v.inverse) {}

    // For one double or each lane of a vector.
    template <class V> [[gnu::always_inline]] V negative(V y) const {
        return negativeScale_ * amberlow::engine::hyperbolicTangent(negativeInverse_ * y);
    }
    template <class V> [[gnu::always_inline]] V positive(V y) const {
        return scale_ * amberlow::engine::arctangent(y * inverse_);
    }

    double shape(double y) const { return y < 0.0 ? negative(y) : positive(y); }

    // Each lane of a vector of doubles: one half for all lanes when they have the same sign,
    // otherwise both halves and each lane takes its own.
    template <class V> [[gnu::always_inline]] V shapeLanes(V y) const {
        constexpr int kAllLanes = (1 << sizeof(V) / sizeof(double)) - 1;
        const int negativeLanes = amberlow::engine::trueBits<V>(y < 0.0);
        if (negativeLanes == kAllLanes) {
            return negative(y);
        }
        if (negativeLanes == 0) {
            return positive(y);
        }
        return y < 0.0 ? negative(y) : positive(y);
    }

private:
    double scale_, inverse_;
    double negativeScale_, negativeInverse_;
};
