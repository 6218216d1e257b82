// The detector's pair of sections in SSE2 lanes against two sections ticked the same way: the same
// outputs and the same stored state to the bit, over awkward lengths and special inputs.
#include "engine/biquad_pair.h"
#include "tests/engine/same_bits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

using amberlow::engine::BiquadPair;
using amberlow::engine::DoublePair;

// Compares a section's offset and its input and output history field by field, through member
// pointers.
void expectSameState(const CFilterSection& a, const CFilterSection& b) {
    for (auto field :
         {&CFilterSection::denormalOffset, &CFilterSection::x0, &CFilterSection::x1,
          &CFilterSection::x2, &CFilterSection::y0, &CFilterSection::y1, &CFilterSection::y2}) {
        EXPECT_TRUE(sameBitsOrNaN(a.*field, b.*field));
    }
}

TEST(BiquadPair, TicksLikeTwoSectionsToTheBit) {
    const double tiny = std::numeric_limits<double>::denorm_min();
    const double inputs[] = {0.0, -0.0, 1.0, -0.75, tiny, -tiny, 1e-300, 3e5, 0.1, -1e-12};
    // Length 0 builds the pair and stores it back without a single tick.
    for (int length : {0, 1, 2, 7, 1000}) {
        CFilterSection left(kFilterHighPass, 44100.0, 40.0, 0.3, 0.0);
        CFilterSection right(kFilterLowPass, 96000.0, 5.0, 0.5, 0.0);
        // One tick before the pair is built, so the pair must take over a non-zero history, not a
        // fresh one.
        left.tick(0.3);
        BiquadPair pair(left, right);
        for (int i = 0; i < length; ++i) {
            const double a = inputs[i % std::size(inputs)];
            // The right lane walks the table at another stride and half scale, so the two lanes
            // rarely see the same value. For i = 1, left takes inputs[1] and right takes half of
            // inputs[4].
            const double b = inputs[(i * 3 + 1) % std::size(inputs)] * 0.5;
            const DoublePair y = pair.tick(DoublePair{a, b});
            ASSERT_TRUE(sameBits(y[0], left.tickShortFeedback(a))) << length << " " << i;
            ASSERT_TRUE(sameBits(y[1], right.tickShortFeedback(b))) << length << " " << i;
        }
        CFilterSection storedLeft(kFilterHighPass, 44100.0, 40.0, 0.3, 0.0);
        CFilterSection storedRight(kFilterLowPass, 96000.0, 5.0, 0.5, 0.0);
        storedLeft = left;
        storedRight = right;
        // A marker in x0 and y0 of the targets shows that store itself writes those fields back
        // rather than leaving what was there.
        storedLeft.x0 = storedLeft.y0 = storedRight.x0 = storedRight.y0 = 42.0;
        pair.store(storedLeft, storedRight);
        if (length > 0) {
            expectSameState(storedLeft, left);
            expectSameState(storedRight, right);
        }
    }
}

// Infinity and NaN poison each history, so every later output must still match its section, with
// NaN allowed to equal NaN.
TEST(BiquadPair, CarriesNonFiniteInputsAsTheSectionsDo) {
    CFilterSection left(kFilterLowPass, 44100.0, 100.0, 0.5, 0.0);
    CFilterSection right = left;
    BiquadPair pair(left, right);
    const double values[] = {1.0, std::numeric_limits<double>::infinity(), 2.0, std::nan(""), 3.0};
    for (double x : values) {
        const DoublePair y = pair.tick(DoublePair{x, -x});
        const double a = left.tickShortFeedback(x);
        const double b = right.tickShortFeedback(-x);
        EXPECT_TRUE(sameBitsOrNaN(y[0], a));
        EXPECT_TRUE(sameBitsOrNaN(y[1], b));
    }
}

} // namespace
