// The envelope's attack as one step. While the power rises above it, the envelope's low-pass runs
// ten steps per sample on the same input: four ticks, four more, then two single ticks, the offset
// against denormal numbers flipping sign at each tick. Those ten steps are one affine map of the
// section's history, the power and the offset, with coefficients from the design alone: in the
// envelope's serial recursion the ten dependent steps become one.
//
// The low-pass design has b1 = 2 b0 and b2 = b0 exactly (see CFilterSection::lowPassAt). With the
// feedback's impulse response h (h0 = 1, h1 = -a1, hn = -a1 h(n-1) - a2 h(n-2)), the stored output
// after n steps is
//   hn y1 - a2 h(n-1) y2 + b0 (2 h(n-1) + h(n-2)) x1 + b0 h(n-1) x2
//     + sum over the steps k = 1..n of h(n-k) (b0 (kPowerWeights[k] p + kOffsetInInput[k] D)
//                                               + kOffsetInOutput[k] D)
// where D is the offset before the sample (the first tick flips it to -D).
#pragma once

namespace amberlow::engine {

template <class V> struct AttackMapOf {
    // The coefficients of one stored output, in the order of the terms below.
    struct Row {
        V x1, x2, y1, y2, power, offset;
    };
    // The stored output after the ten steps (the next y1) and after nine (the next y2).
    Row next1, next2;
};

namespace detail {

// Per step k = 1..10 (index k - 1): the multiple of b0 p in the step's input terms; the multiple
// of b0 D in them (from the inputs p -/+ D of the four ticks); the offset added to the stored
// output, in units of D.
inline constexpr double kPowerWeights[10] = {1, 3, 4, 4, 4, 4, 4, 4, 4, 4};
inline constexpr double kOffsetInInput[10] = {-1, -3, -4, -4, -2, 2, 4, 4, 2, 0};
inline constexpr double kOffsetInOutput[10] = {-1, -1, -1, -1, 1, 1, 1, 1, -1, 1};

template <int Steps, class V>
[[gnu::always_inline]] inline typename AttackMapOf<V>::Row attackRow(const V (&h)[11], V b0, V a2) {
    V power{};
    V offsetInInput{};
    V offsetInOutput{};
    // From the last step back, so that the sums take the impulse response in the order the
    // recursion below gives it and finish soon after it.
    for (int k = Steps; k >= 1; --k) {
        power += h[Steps - k] * kPowerWeights[k - 1];
        offsetInInput += h[Steps - k] * kOffsetInInput[k - 1];
        offsetInOutput += h[Steps - k] * kOffsetInOutput[k - 1];
    }
    return {b0 * (2.0 * h[Steps - 1] + h[Steps - 2]),
            b0 * h[Steps - 1],
            h[Steps],
            -a2 * h[Steps - 1],
            b0 * power,
            b0 * offsetInInput + offsetInOutput};
}

} // namespace detail

// The attack map of the low-pass with these coefficients (one design, or one per lane).
template <class V> [[gnu::always_inline]] inline AttackMapOf<V> attackMap(V b0, V a1, V a2) {
    V h[11];
    h[0] = V{} + 1.0;
    h[1] = -a1;
    for (int n = 2; n <= 10; ++n) {
        h[n] = -a1 * h[n - 1] - a2 * h[n - 2];
    }
    return {detail::attackRow<10>(h, b0, a2), detail::attackRow<9>(h, b0, a2)};
}

// One stored output of the map from the history, the power and the offset before the sample.
template <class Row>
[[gnu::always_inline]] inline double applyRow(const Row& r, double x1, double x2, double y1,
                                              double y2, double power, double offset) {
    return (r.y1 * y1 + r.y2 * y2) +
           ((r.x1 * x1 + r.x2 * x2) + (r.power * power + r.offset * offset));
}

} // namespace amberlow::engine
