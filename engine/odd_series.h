// Evaluation of the first Terms of an odd power series c0 x + c1 x^3 + c2 x^5 + ... with c0 = 1,
// written as x + x * (x^2 * (c1 + x^2 * (c2 + ...))) so that the leading term is added last and
// once: for the small arguments the series are used on, the tail is a small correction and the
// result is rounded about as well as a single addition.
#pragma once

namespace amberlow::engine {

// For one double, or for each lane of a vector of doubles.
template <int Terms, class V>
[[gnu::always_inline]] inline V oddSeries(V x, const double* coefficients) {
    static_assert(Terms >= 2);
    const V square = x * x;
    V tail = V{} + coefficients[Terms - 1];
    for (int n = Terms - 2; n >= 1; --n) {
        tail = coefficients[n] + square * tail;
    }
    return x + x * (square * tail);
}

} // namespace amberlow::engine
