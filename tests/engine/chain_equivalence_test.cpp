// The engine's optimised chain against the plain reference on the standard library's maths: every
// factory program in both compressing modes, four sample rates, host blocks from 1 to 4096
// frames, on noise, a sweep over a DC offset, loud clipping input and silence. Float outputs stay
// within 1 ulp of the reference, double outputs within 1e-9 of it (relative, -180 dB), the meter
// within 1e-7.
#include "engine/parameter_set.h"
#include "presets/factory_programs.h"
#include "tests/engine/engine_rig.h"
#include "tests/engine/reference_chain.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kSegmentFrames = 3000;
constexpr double kRatesHz[] = {22050.0, 44100.0, 96000.0, 192000.0};
constexpr int kBlockSizes[] = {1, 4096, 7, 512, 333, 64, 1021};
constexpr double kDoubleTolerance = 1e-9;
constexpr double kMeterTolerance = 1e-7;

// Noise, then a logarithmic sweep riding on a DC offset, then a sine driven far past full scale
// and clipped, then silence: left and right differ in each.
template <typename T> void testSignal(double rateHz, std::vector<T>& left, std::vector<T>& right) {
    const std::vector<T> noiseL = whiteNoise<T>(kSegmentFrames, 0.5, 11);
    const std::vector<T> noiseR = whiteNoise<T>(kSegmentFrames, 0.5, 12);
    left.assign(noiseL.begin(), noiseL.end());
    right.assign(noiseR.begin(), noiseR.end());
    double phase = 0.0;
    for (int i = 0; i < kSegmentFrames; ++i) {
        const double frequencyHz = 20.0 * std::pow(1000.0, double(i) / kSegmentFrames);
        phase += 6.283185307179586 * frequencyHz / rateHz;
        left.push_back(static_cast<T>(0.3 + 0.6 * std::sin(phase)));
        right.push_back(static_cast<T>(-0.2 + 0.7 * std::cos(phase)));
    }
    for (int i = 0; i < kSegmentFrames; ++i) {
        const double x = 40.0 * std::sin(6.283185307179586 * 110.0 * i / rateHz);
        left.push_back(static_cast<T>(std::fmax(-8.0, std::fmin(8.0, x))));
        right.push_back(static_cast<T>(std::fmax(-6.0, std::fmin(9.0, -x))));
    }
    left.resize(left.size() + kSegmentFrames, T(0));
    right.resize(right.size() + kSegmentFrames, T(0));
}

// The distance of two finite floats of the same sign in units in the last place.
std::int64_t ulpDistance(float a, float b) {
    std::int32_t ia;
    std::int32_t ib;
    std::memcpy(&ia, &a, sizeof a);
    std::memcpy(&ib, &b, sizeof b);
    if ((ia < 0) != (ib < 0)) {
        return a == b ? 0 : INT64_MAX;
    }
    return std::llabs(std::int64_t(ia) - std::int64_t(ib));
}

::testing::AssertionResult close(float got, float reference) {
    if (ulpDistance(got, reference) <= 1) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << got << " is more than 1 ulp from " << reference;
}

::testing::AssertionResult close(double got, double reference,
                                 double tolerance = kDoubleTolerance) {
    if (std::fabs(got - reference) <= tolerance * std::fabs(reference)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << got << " differs from " << reference << " by "
           << std::fabs(got - reference) / std::fabs(reference) << " (relative)";
}

// The test signal through the engine and the reference side by side, in host blocks of `block`
// frames, `beforeBlock(from)` called before each.
template <typename T> struct SideBySide {
    std::vector<T> out0, out1, expected0, expected1;
    double meterGain, expectedMeterGain;
};
template <typename T, typename BeforeBlock>
SideBySide<T> renderSideBySide(CompressorEngine& engine, const EngineValues& values, double rateHz,
                               int block, BeforeBlock beforeBlock) {
    ReferenceChain reference(engine);
    std::vector<T> left;
    std::vector<T> right;
    testSignal(rateHz, left, right);
    const int total = static_cast<int>(left.size());
    SideBySide<T> r{std::vector<T>(total),
                    std::vector<T>(total),
                    std::vector<T>(total),
                    std::vector<T>(total),
                    0.0,
                    0.0};
    for (int from = 0; from < total; from += block) {
        beforeBlock(from);
        const int n = std::min(block, total - from);
        T* inputs[2] = {left.data() + from, right.data() + from};
        T* outputs[2] = {r.out0.data() + from, r.out1.data() + from};
        engine.process(inputs, outputs, n, true, true);
        reference.process(values, left.data() + from, right.data() + from,
                          r.expected0.data() + from, r.expected1.data() + from, n);
    }
    r.meterGain = engine.meterGain();
    r.expectedMeterGain = reference.meterGain();
    return r;
}

template <typename T> class ChainEquivalence : public testing::Test {};
using SampleTypes = testing::Types<float, double>;
TYPED_TEST_SUITE(ChainEquivalence, SampleTypes);

TYPED_TEST(ChainEquivalence, EveryProgramRateAndBlockSizeMatchesTheReference) {
    using T = TypeParam;
    int caseNumber = 0;
    // The largest relative difference of any sample, reported to show the margin.
    double worst = 0.0;
    for (const FactoryProgram& program : factoryPrograms()) {
        for (int r = 0; r < 4; ++r) {
            const double rateHz = kRatesHz[r];
            const int block = kBlockSizes[caseNumber++ % std::size(kBlockSizes)];
            ParameterSet parameters;
            const bool ownMode = r % 2 == 0;
            const bool valve = (program.process > 0.75f) == ownMode;
            parameters.set(kProcess, valve ? 1.0f : 0.5f);
            parameters.set(kRatio, program.ratio);
            parameters.set(kTime, program.time);
            // The gains settle elsewhere first and glide to the program's from the start.
            parameters.set(kCompression, 1.0f - program.compression);
            parameters.set(kOutput, 1.0f - program.output);
            EngineValues& values = parameters.engineValues();

            CompressorEngine engine(values);
            engine.settleGains();
            parameters.set(kCompression, program.compression);
            parameters.set(kOutput, program.output);
            engine.suspend();
            engine.resume(rateHz);
            const auto [out0, out1, expected0, expected1, meterGain, expectedMeterGain] =
                renderSideBySide<T>(engine, values, rateHz, block, [](int) {});
            for (std::size_t i = 0; i < out0.size(); ++i) {
                for (const auto& [got, expected] :
                     {std::pair{out0[i], expected0[i]}, std::pair{out1[i], expected1[i]}}) {
                    if (expected != 0) {
                        worst = std::max(worst, std::fabs(double(got) / double(expected) - 1.0));
                    }
                }
                ASSERT_TRUE(close(out0[i], expected0[i]))
                    << program.name << " at " << rateHz << " Hz, block " << block << ", valve "
                    << valve << ", left frame " << i;
                ASSERT_TRUE(close(out1[i], expected1[i]))
                    << program.name << " at " << rateHz << " Hz, block " << block << ", valve "
                    << valve << ", right frame " << i;
            }
            EXPECT_TRUE(close(meterGain, expectedMeterGain, kMeterTolerance)) << program.name;
        }
    }
    std::printf("largest relative difference: %.3g\n", worst);
}

// A change while the engine plays fades, while the plain chain switches at once; once the fade has
// landed the two agree again as closely as above.
TYPED_TEST(ChainEquivalence, AfterAChangesFadeTheChainIsThePlainOneAgain) {
    using T = TypeParam;
    struct Change {
        int mode, ratio, newMode, newRatio;
    };
    const Change changes[] = {
        {kModeClear, 3, kModeValve, 3}, {kModeValve, 3, kModeClear, 3},
        {kModeValve, 0, kModeValve, 6}, {kModeClear, 6, kModeClear, 5},
        {kModeOff, 3, kModeValve, 3},   {kModeValve, 6, kModeOff, 0},
    };
    constexpr double kRateHz = 48000.0;
    constexpr int kChangeFrame = 4000;
    const int fadeFrames = static_cast<int>(amberlow::engine::kChangeFadeSeconds * kRateHz) +
                           amberlow::engine::kChunkFrames;
    for (const Change& c : changes) {
        EngineValues values;
        values.processMode = c.mode;
        values.ratioIndex = c.ratio;
        values.timeConstant = 0.02;
        values.driveTarget = driveForStep(30);
        CompressorEngine engine(values);
        engine.settleGains();
        engine.suspend();
        engine.resume(kRateHz);
        const auto [out0, out1, expected0, expected1, meterGain, expectedMeterGain] =
            renderSideBySide<T>(engine, values, kRateHz, 100, [&](int from) {
                if (from == kChangeFrame) {
                    values.processMode = c.newMode;
                    values.ratioIndex = c.newRatio;
                }
            });
        for (int i = 0; i < static_cast<int>(out0.size()); ++i) {
            if (i >= kChangeFrame && i < kChangeFrame + fadeFrames) {
                continue;
            }
            ASSERT_TRUE(close(out0[i], expected0[i]) && close(out1[i], expected1[i]))
                << "mode " << c.mode << " to " << c.newMode << ", ratio " << c.ratio << " to "
                << c.newRatio << ", frame " << i;
        }
    }
}

} // namespace
