/*
 * Tests the ratio gain curves for each switch position at levels from kLowestLevel up to 1e9, the
 * asymmetric valve shaper for each entry of kValveScales, and the noise generator's range, mean
 * and repeatability. kLowestLevel comes from the engine rig and is the square root of the envelope
 * floor.
 */
#include "engine/noise_generator.h"
#include "engine/ratio_gain.h"
#include "engine/valve_stage.h"
#include "tests/engine/engine_rig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

TEST(RatioGain, EveryCurveBarelyReducesAtTheLowestLevel) {
    double lowest = 1.0;
    int lowestAt = -1;
    for (int k = 0; k < kNumRatios; ++k) {
        // At the lowest level the engine gives the curves, each curve must reduce by less than 1%,
        // and position 1 must reduce the most.
        const double g = ratioGain(k, kLowestLevel);
        EXPECT_GE(g, 0.99) << k;
        EXPECT_LT(g, 1.0) << k;
        if (g < lowest) {
            lowest = g;
            lowestAt = k;
        }
    }
    EXPECT_EQ(lowestAt, 1);
}

TEST(RatioGain, EveryCurveHasUnityGainForSmallLevels) {
    for (int k = 0; k < kNumRatios; ++k) {
        EXPECT_NEAR(ratioGain(k, 1e-7), 1.0, 1e-6) << k;
    }
}

TEST(RatioGain, ModerateLevelsAreNotOrderedByPosition) {
    // At level 1.0, positions 2 and up all give between 0.73 and 0.77, and position 4 reduces more
    // than 5 and 6.
    for (int k = 2; k < kNumRatios; ++k) {
        EXPECT_GT(ratioGain(k, 1.0), 0.73) << k;
        EXPECT_LT(ratioGain(k, 1.0), 0.77) << k;
    }
    EXPECT_LT(ratioGain(4, 1.0), ratioGain(5, 1.0));
    EXPECT_LT(ratioGain(4, 1.0), ratioGain(6, 1.0));
}

TEST(RatioGain, HighLevelsFallWithPosition) {
    EXPECT_NEAR(ratioGain(0, 10.0), 0.52, 0.005);
    EXPECT_NEAR(ratioGain(1, 10.0), 0.36, 0.005);
    EXPECT_NEAR(ratioGain(2, 10.0), 0.27, 0.01);
    EXPECT_NEAR(ratioGain(6, 10.0), 0.11, 0.005);
    for (int k = 3; k < kNumRatios; ++k) {
        EXPECT_LT(ratioGain(k, 10.0), ratioGain(k - 1, 10.0)) << k;
    }
}

TEST(RatioGain, VeryHighLevelsApproachEachCurvesFloor) {
    // The floor of position 2 is a blend: 0.3 * 0.08 + 0.7 * 0.1 = 0.094. Each curve stays just
    // above its floor and comes within 1e-8 of it at 1e9.
    const double floors[kNumRatios] = {0.4, 0.2, 0.3 * 0.08 + 0.7 * 0.1, 0.05, 0.03, 0.018, 0.01};
    for (int k = 0; k < kNumRatios; ++k) {
        EXPECT_NEAR(ratioGain(k, 1e9), floors[k], 1e-8) << k;
        EXPECT_GT(ratioGain(k, 1e9), floors[k]) << k;
    }
}

TEST(RatioGain, PositionsOutsideTheSwitchDoNotReduce) {
    // Positions outside 0..6 give a gain of exactly 1.
    EXPECT_EQ(ratioGain(-1, 5.0), 1.0);
    EXPECT_EQ(ratioGain(7, 5.0), 1.0);
}

TEST(ValveShape, HasUnitySlopeAtZeroAndAsymmetricCeilings) {
    for (const ValveScale& v : kValveScales) {
        const ValveHalves valve(v);
        EXPECT_NEAR(valve.shape(1e-9), 1e-9, 1e-15);
        EXPECT_NEAR(valve.shape(-1e-9), -1e-9, 1e-15);
        EXPECT_NEAR(v.scale * v.inverse, 1.0, 1e-4);
        // Large inputs approach scale * pi / 2 when positive and -scale / 0.64 when negative.
        // Since 1 / 0.64 = 1.5625 is less than pi / 2 ≈ 1.5708, the negative ceiling is slightly
        // lower in magnitude.
        const double top = v.scale * std::numbers::pi / 2;
        const double bottom = -v.scale / 0.64;
        EXPECT_LT(valve.shape(1e6), top);
        EXPECT_GT(valve.shape(1e6), 0.999 * top);
        EXPECT_GT(valve.shape(-1e6), bottom * (1 + 1e-12));
        EXPECT_LT(valve.shape(-1e6), 0.999 * bottom);
    }
    // == treats -0.0 as equal to 0.0, so this checks only that the result is zero.
    EXPECT_EQ(ValveHalves({2.8, 1 / 2.8}).shape(-0.0), 0.0);
}

TEST(ValveShape, HarderPositionsSaturateEarlier) {
    for (int k = 1; k < 7; ++k) {
        EXPECT_LE(kValveScales[k].scale, kValveScales[k - 1].scale) << k;
    }
    EXPECT_DOUBLE_EQ(kValveScales[6].scale, 2.8);
}

TEST(NoiseGenerator, IsATinyCentredRepeatableSequence) {
    NoiseGenerator a;
    NoiseGenerator b;
    double sum = 0.0;
    double peak = 0.0;
    // Two fresh generators must give the same 2^20 values. The peak must lie between 0.99e-10 and
    // 1e-10, and the mean must stay below 1e-12.
    const int n = 1 << 20;
    for (int i = 0; i < n; ++i) {
        const double x = a.next();
        ASSERT_EQ(x, b.next());
        sum += x;
        peak = std::max(peak, std::fabs(x));
    }
    EXPECT_LE(peak, 1e-10);
    EXPECT_GT(peak, 0.99e-10);
    EXPECT_LT(std::fabs(sum / n), 1e-12);
}

} // namespace
