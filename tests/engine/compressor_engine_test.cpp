/*
 * Drives the compressor engine through EngineRig over float and double samples: bypass and channel
 * connections, block splitting, silence and DC, gain glides, the valve's ceilings, suspend and
 * resume, non-finite input, precision and fades of Process and Ratio. Outputs are mostly compared
 * bit for bit. engineState serves as a snapshot of the internal state, so equal outputs are also
 * checked against equal state. Rigs are built with a mode and optionally a Ratio, a drive and an
 * output gain. Their values are changed between calls to stand in for a host's parameter changes.
 */
#include "engine/compressor_engine.h"
#include "engine/ratio_gain.h"
#include "tests/engine/engine_rig.h"
#include "tests/engine/same_bits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// Frames in one second at 44100 Hz.
constexpr int kSecond = 44100;
// Long enough for a change's fade at 44100 Hz to land, wherever its chunk began.
constexpr int kFadeFrames = static_cast<int>(amberlow::engine::kChangeFadeSeconds * kSecond) +
                            amberlow::engine::kChunkFrames;

template <typename T> class EngineTest : public testing::Test {};
using SampleTypes = testing::Types<float, double>;
TYPED_TEST_SUITE(EngineTest, SampleTypes);

// Off becomes a plain copy only after its fade has run. After that, NaN, infinity, negative zero
// and the smallest denormal must come through untouched, and only the meter may move.
TYPED_TEST(EngineTest, OffCopiesBitForBitAndRelaxesTheMeter) {
    using T = TypeParam;
    EngineRig<T> rig(kModeClear);
    rig.feed(sine<T>(kSecond / 2, 200.0, 0.9));
    rig.run();
    ASSERT_LT(rig.engine.meterGain(), 0.9);

    // Switched while running, the chain fades out first; from then on Off is a copy.
    rig.values.processMode = kModeOff;
    rig.feed(sine<T>(kFadeFrames, 200.0, 0.9));
    rig.run();
    // The speaker arrangement does not restrict the bypass.
    rig.engine.setChannelUse(false, false);
    std::vector<T> left = whiteNoise<T>(kSecond, 2.0, 1);
    std::vector<T> right = whiteNoise<T>(kSecond, 2.0, 2);
    // These values could be altered by any arithmetic, so identical bits prove a raw copy.
    left[3] = std::numeric_limits<T>::quiet_NaN();
    left[4] = -std::numeric_limits<T>::infinity();
    right[5] = -T(0);
    right[6] = std::numeric_limits<T>::denorm_min();
    rig.feed(left, right);
    // A snapshot of the engine before the bypass runs, to show afterwards which parts moved.
    const std::vector<double> detector = engineState(rig.engine);
    rig.run(300);
    EXPECT_TRUE(sameBits(rig.out0, rig.in0));
    EXPECT_TRUE(sameBits(rig.out1, rig.in1));
    // With no reduction, the meter relaxes to 1.0 within the second of input.
    EXPECT_NEAR(rig.engine.meterGain(), 1.0, 1e-4);
    // Only the meter moved.
    const std::vector<double> after = engineState(rig.engine);
    // The first five fields and the last 17 are left out of the exact comparison. Drive gain at
    // index 0 and envelope at index 2 are checked on their own.
    const std::size_t meterFields = 17;
    EXPECT_TRUE(std::equal(after.begin() + 5, after.end() - meterFields, detector.begin() + 5));
    EXPECT_EQ(rig.engine.driveGain(), detector[0]);
    EXPECT_EQ(rig.engine.envelope(), detector[2]);
}

// With neither second channel connected, the second output keeps its sentinel. With the second
// output connected but the second input not, the second output gets a copy of the first input.
TYPED_TEST(EngineTest, OffFollowsOnlyTheHostsConnections) {
    using T = TypeParam;
    EngineRig<T> rig(kModeOff);
    rig.feed(whiteNoise<T>(1000, 1.0, 1), whiteNoise<T>(1000, 1.0, 2));
    const std::vector<T> sentinel(1000, T(7));
    rig.out1 = sentinel;
    rig.run(256, false, false);
    EXPECT_TRUE(sameBits(rig.out0, rig.in0));
    EXPECT_TRUE(sameBits(rig.out1, sentinel));

    rig.out1 = sentinel;
    rig.run(256, false, true);
    EXPECT_TRUE(sameBits(rig.out0, rig.in0));
    EXPECT_TRUE(sameBits(rig.out1, rig.in0));
}

TYPED_TEST(EngineTest, SplittingBlocksChangesNothing) {
    using T = TypeParam;
    for (int mode : {kModeClear, kModeValve}) {
        std::vector<T> left = sine<T>(6000, 440.0, 0.8);
        std::vector<T> right = whiteNoise<T>(6000, 0.3);
        EngineRig<T> whole(mode);
        whole.feed(left, right);
        whole.run(6000);

        EngineRig<T> pieces(mode);
        pieces.feed(left, right);
        int from = 0;
        // Sizes 0 and -5 must be ignored, and odd sizes cross chunk edges. The listed sizes add up
        // to 3676 frames, leaving 2324 for the last call, so the pieces cover the same 6000 frames
        // as the single block.
        for (int size : {1, 1, 3, 17, 64, 511, 0, 1024, 7, -5, 2048}) {
            pieces.process(from, size);
            from += std::max(size, 0);
        }
        pieces.process(from, 6000 - from);
        EXPECT_TRUE(sameBits(whole.out0, pieces.out0)) << mode;
        EXPECT_TRUE(sameBits(whole.out1, pieces.out1)) << mode;
        EXPECT_EQ(engineState(whole.engine), engineState(pieces.engine)) << mode;
    }
}

// Zero and negative frame counts must change neither the snapshot nor the noise generator's state.
TYPED_TEST(EngineTest, AnEmptyBlockLeavesEveryStateAlone) {
    using T = TypeParam;
    EngineRig<T> rig(kModeValve);
    rig.feed(sine<T>(1000, 1000.0, 0.5));
    rig.run();
    const std::vector<double> before = engineState(rig.engine);
    const NoiseGenerator noise = rig.engine.noise();
    rig.process(0, 0);
    rig.process(0, -64);
    EXPECT_EQ(engineState(rig.engine), before);
    EXPECT_EQ(rig.engine.noise().s1, noise.s1);
}

// On silence the envelope rests at its floor of 0.001 and the gain at ratioGain of kLowestLevel,
// which is below unity for each Ratio tried.
TYPED_TEST(EngineTest, SilenceRestsAtTheFloorGain) {
    using T = TypeParam;
    for (int ratio : {1, 3, 6}) {
        EngineRig<T> rig(kModeClear, ratio, driveForStep(25), 2.0);
        rig.feed(std::vector<T>(2 * kSecond, T(0)));
        rig.run();
        const double floorGain = ratioGain(ratio, kLowestLevel);
        EXPECT_EQ(rig.engine.envelope(), 0.001) << ratio;
        EXPECT_NEAR(rig.engine.meterGain(), floorGain, 1e-8) << ratio;
        EXPECT_LT(floorGain, 1.0);
        // What comes out is the anti-denormal noise, scaled by the gain, the inverse drive and the
        // output gain.
        const double bound = 1e-10 * floorGain / driveForStep(25) * 2.0 * (1 + 1e-6);
        double peak = 0.0;
        // The first second is skipped so the envelope has settled.
        for (std::size_t i = kSecond; i < rig.out0.size(); ++i) {
            peak = std::max({peak, std::fabs(double(rig.out0[i])), std::fabs(double(rig.out1[i]))});
        }
        EXPECT_LE(peak, bound) << ratio;
        EXPECT_GT(peak, 0.9 * bound) << ratio;
    }
}

// A constant 0.5 must not register as level. After six seconds the detector reads the floor, and
// the output is the offset scaled by the floor gain.
TYPED_TEST(EngineTest, DirectCurrentIsRemovedFromTheDetector) {
    using T = TypeParam;
    EngineRig<T> rig(kModeClear, 2);
    rig.feed(std::vector<T>(6 * kSecond, T(0.5)));
    rig.run();
    const double floorGain = ratioGain(2, kLowestLevel);
    EXPECT_EQ(rig.engine.envelope(), 0.001);
    EXPECT_NEAR(rig.engine.meterGain(), floorGain, 1e-8);
    EXPECT_NEAR(double(rig.out0.back()), 0.5 * floorGain, 1e-6);
    EXPECT_NEAR(double(rig.out1.back()), 0.5 * floorGain, 1e-6);
}

TYPED_TEST(EngineTest, DriveGlidesWithoutMovingQuietPassages) {
    using T = TypeParam;
    EngineRig<T> rig(kModeClear, 3, driveForStep(25));
    const int n = 3 * kSecond;
    // At 0.001 amplitude the tone sits far below where compression bites.
    rig.feed(sine<T>(n, 1000.0, 0.001));
    rig.process(0, kSecond);
    // RMS over the last 4410 frames, a tenth of a second, before the drive changes.
    const double before = rms(rig.out0, kSecond - 4410, kSecond);
    const double startDrive = rig.engine.driveGain();

    rig.values.driveTarget = driveForStep(40);
    rig.process(kSecond, 1000);
    // One time constant: 1000 samples.
    const double progress = (rig.engine.driveGain() - startDrive) / (driveForStep(40) - startDrive);
    // A one-pole glide covers 1 - e^-1, about 63.2 %, of the distance in one time constant.
    EXPECT_NEAR(progress, 1.0 - std::exp(-1.0), 0.01);

    rig.process(kSecond + 1000, n - kSecond - 1000);
    const double after = rms(rig.out0, n - 4410, n);
    // The drive rose by 22.5 dB; the level moves only by the little extra gain reduction.
    EXPECT_LT(after, before);
    EXPECT_GT(after, 0.97 * before);
    // The level's ratio must match the meter's gain within 0.01, so the meter reports the
    // reduction.
    EXPECT_NEAR(after / before, rig.engine.meterGain(), 0.01);
}

// An input of 1000 at Ratio 6 drives the valve hard. After undoing the gains, the positive peak
// must stay below 2.8 times pi/2 and the negative one above -2.8/0.64, while coming within 80 %
// and 90 % of these ceilings.
TYPED_TEST(EngineTest, ValveStaysWithinItsCeilings) {
    using T = TypeParam;
    EngineRig<T> rig(kModeValve, 6, driveForStep(40), 3.0);
    rig.feed(sine<T>(kSecond / 2, 100.0, 1000.0));
    rig.run();
    const double scale = 2.8;
    double top = -1e300;
    double bottom = 1e300;
    // With the gains settled, undo the output gain and the inverse drive.
    const double undo = rig.engine.driveGain() / rig.engine.outputGain();
    for (std::size_t i = 0; i < rig.out0.size(); ++i) {
        const double y = double(rig.out0[i]) * undo;
        top = std::max(top, y);
        bottom = std::min(bottom, y);
    }
    EXPECT_LT(top, scale * 1.5707963267948966 * (1 + 1e-6));
    EXPECT_GT(top, 0.8 * scale * 1.5707963267948966);
    EXPECT_GT(bottom, -scale / 0.64 * (1 + 1e-6));
    EXPECT_LT(bottom, -0.9 * scale / 0.64);
}

// The second input may be barred by the host's connection or by setChannelUse. Either way the
// engine must render exactly what it renders with the first input on both channels, whatever noise
// is fed to the second.
TYPED_TEST(EngineTest, ASecondInputThatMayNotBeReadIsReplacedByTheFirst) {
    using T = TypeParam;
    const std::vector<T> left = sine<T>(8000, 300.0, 0.7);
    const std::vector<T> garbage = whiteNoise<T>(8000, 5.0);
    for (int mode : {kModeClear, kModeValve}) {
        EngineRig<T> reference(mode);
        reference.feed(left, left);
        reference.run();

        EngineRig<T> disconnected(mode);
        disconnected.feed(left, garbage);
        disconnected.run(512, false, true);
        EXPECT_TRUE(sameBits(disconnected.out0, reference.out0)) << mode;
        EXPECT_TRUE(sameBits(disconnected.out1, reference.out1)) << mode;

        EngineRig<T> monoInput(mode);
        monoInput.engine.setChannelUse(false, true);
        monoInput.feed(left, garbage);
        monoInput.run();
        EXPECT_TRUE(sameBits(monoInput.out0, reference.out0)) << mode;

        // Both outputs carry the same processed signal apart from their own noise.
        for (std::size_t i = 0; i < left.size(); ++i) {
            ASSERT_NEAR(double(reference.out0[i]), double(reference.out1[i]), 1e-7) << i;
        }
    }
}

// The second output may be barred by connection or by setChannelUse. Either way the first output
// must equal the reference's second output, and the sentinel in the second must survive.
TYPED_TEST(EngineTest, ASecondOutputThatMayNotBeWrittenIsLeftAlone) {
    using T = TypeParam;
    const std::vector<T> left = sine<T>(8000, 300.0, 0.7);
    const std::vector<T> right = whiteNoise<T>(8000, 0.5);
    const std::vector<T> sentinel(8000, T(42));
    EngineRig<T> reference(kModeValve);
    reference.feed(left, right);
    reference.run();

    for (bool byArrangement : {false, true}) {
        EngineRig<T> rig(kModeValve);
        rig.engine.setChannelUse(true, !byArrangement);
        rig.feed(left, right);
        rig.out1 = sentinel;
        rig.run(512, true, byArrangement);
        // The first output is written first, then overwritten by the second channel.
        EXPECT_TRUE(sameBits(rig.out0, reference.out1)) << byArrangement;
        EXPECT_TRUE(sameBits(rig.out1, sentinel)) << byArrangement;
    }
}

// Suspend, then resume at a new rate: the smoothed drive and output gains and all three noise
// words survive, but the envelope restarts at 0.0001.
TYPED_TEST(EngineTest, SuspendAndResumeKeepTheSmoothedGainsAndTheNoise) {
    using T = TypeParam;
    EngineRig<T> rig(kModeClear);
    rig.values.driveTarget = driveForStep(5);
    rig.values.outputTarget = 10.0;
    rig.feed(sine<T>(500, 100.0, 0.5));
    rig.run();
    const double drive = rig.engine.driveGain();
    const double output = rig.engine.outputGain();
    const NoiseGenerator noise = rig.engine.noise();
    // After 500 frames the drive is still gliding, so keeping it can be told apart from resetting
    // it to the target.
    ASSERT_NE(drive, driveForStep(5));

    rig.engine.suspend();
    rig.engine.resume(48000.0);
    EXPECT_EQ(rig.engine.driveGain(), drive);
    EXPECT_EQ(rig.engine.outputGain(), output);
    EXPECT_EQ(rig.engine.noise().s1, noise.s1);
    EXPECT_EQ(rig.engine.noise().s2, noise.s2);
    EXPECT_EQ(rig.engine.noise().s3, noise.s3);
    EXPECT_EQ(rig.engine.envelope(), 0.0001);
}

// Before any resume, a new engine designs every section at 44100 Hz. The slow average starts at 20
// Hz, the meter smoother at 2 Hz and the meter at unity.
TEST(EngineLifecycle, ConstructionDesignsAt44100Hz) {
    EngineValues values;
    const CompressorEngine engine(values);
    using S = CompressorEngine;
    EXPECT_EQ(engine.section(S::kSlowAverage).frequency, 20.0);
    EXPECT_EQ(engine.section(S::kMeterSmoother).frequency, 2.0);
    for (int s = 0; s < S::kNumSections; ++s) {
        EXPECT_EQ(engine.section(static_cast<S::Section>(s)).sampleRate, 44100.0) << s;
    }
    EXPECT_EQ(engine.meterGain(), 1.0);
}

// After resume, 250000 and 8000 Hz send the detector to 44100 while the meter keeps them, and 0 Hz
// sends both to 44100. In every case the slow average is at 2 Hz, the fast at 5 Hz and the meter
// smoother at 7/3 Hz.
TEST(EngineLifecycle, ResumeRedesignsForTheHostRate) {
    // An implausible rate is replaced for the detector but not for the meter; a rate no host sets
    // leaves the meter usable too.
    struct Case {
        double hostRate, detectorRate, meterRate;
    };
    for (Case c : {Case{48000.0, 48000.0, 48000.0}, Case{250000.0, 44100.0, 250000.0},
                   Case{8000.0, 44100.0, 8000.0}, Case{0.0, 44100.0, 44100.0}}) {
        EngineValues values;
        CompressorEngine engine(values);
        using S = CompressorEngine;
        engine.resume(c.hostRate);
        for (S::Section s : {S::kSideHighPassL, S::kSideHighPassR, S::kFastAverage, S::kSlowAverage,
                             S::kOpticalEnvelope}) {
            EXPECT_EQ(engine.section(s).sampleRate, c.detectorRate) << c.hostRate << " " << s;
        }
        const CFilterSection& meter = engine.section(S::kMeterSmoother);
        EXPECT_EQ(meter.sampleRate, c.meterRate) << c.hostRate;
        EXPECT_NEAR(meter.frequency, 7.0 / 3.0, 1e-15) << c.hostRate;
        EXPECT_TRUE(std::isfinite(meter.b0) && std::isfinite(meter.a1)) << c.hostRate;
        EXPECT_EQ(engine.section(S::kSlowAverage).frequency, 2.0);
        EXPECT_EQ(engine.section(S::kFastAverage).frequency, 5.0);
    }
}

// Construction starts the drive at its target. settleGains jumps both gains to changed targets at
// once, with no glide.
TEST(EngineLifecycle, GainsStartAtTheirTargetsWhenSettled) {
    EngineValues values;
    values.driveTarget = 3.0;
    CompressorEngine engine(values);
    EXPECT_EQ(engine.driveGain(), 3.0);
    values.driveTarget = 5.0;
    values.outputTarget = 7.0;
    engine.settleGains();
    EXPECT_EQ(engine.driveGain(), 5.0);
    EXPECT_EQ(engine.outputGain(), 7.0);
}

// Suspend puts the meter at 1.0 and resume leaves it there. One frame at a time, every reading
// must then stay between the floor gain, less 1e-4 for the overshoot, and 1.0.
TYPED_TEST(EngineTest, TheMeterRestsAfterSuspendAndDoesNotDiveOnTheNextStart) {
    using T = TypeParam;
    EngineRig<T> rig(kModeClear, 1);
    rig.feed(sine<T>(kSecond, 200.0, 0.9));
    rig.run();
    ASSERT_LT(rig.engine.meterGain(), 0.9);

    rig.engine.suspend();
    EXPECT_EQ(rig.engine.meterGain(), 1.0);
    rig.engine.resume(44100.0);
    EXPECT_EQ(rig.engine.meterGain(), 1.0);

    // Silence after the restart: the meter glides from rest to the floor gain (overshooting it by
    // a hair), never diving toward full reduction.
    const double floorGain = ratioGain(1, kLowestLevel);
    rig.feed(std::vector<T>(kSecond, T(0)));
    for (int i = 0; i < kSecond; ++i) {
        rig.process(i, 1);
        ASSERT_GE(rig.engine.meterGain(), floorGain - 1e-4) << i;
        ASSERT_LE(rig.engine.meterGain(), 1.0 + 1e-9) << i;
    }
}

// A NaN and two infinities across the two channels must leave every other output sample and every
// state value finite, in both compressing modes.
TYPED_TEST(EngineTest, RecoversFromNonFiniteInput) {
    using T = TypeParam;
    for (int mode : {kModeClear, kModeValve}) {
        EngineRig<T> rig(mode);
        std::vector<T> left = sine<T>(4000, 500.0, 0.5);
        std::vector<T> right = left;
        const std::size_t bad[] = {100, 1500, 2500};
        left[bad[0]] = std::numeric_limits<T>::quiet_NaN();
        right[bad[1]] = std::numeric_limits<T>::infinity();
        left[bad[2]] = -std::numeric_limits<T>::infinity();
        rig.feed(left, right);
        rig.run(64);
        for (std::size_t i = 0; i < left.size(); ++i) {
            if (std::find(std::begin(bad), std::end(bad), i) != std::end(bad)) {
                continue;
            }
            ASSERT_TRUE(std::isfinite(rig.out0[i]) && std::isfinite(rig.out1[i])) << i;
        }
        for (double v : engineState(rig.engine)) {
            ASSERT_TRUE(std::isfinite(v));
        }
        // The compressor works again: the sine is being compressed as before.
        EXPECT_NEAR(rms(rig.out0, 3500, 4000), rms(rig.out0, 1000, 1500), 0.02);

        // The frames after a poisoned one start a chunk of their own, wherever the blocks split.
        EngineRig<T> single(mode);
        single.feed(left, right);
        // Blocks of one frame must give the same bits and state as blocks of 64.
        single.run(1);
        for (std::size_t i = 0; i < left.size(); ++i) {
            ASSERT_TRUE(sameBitsOrNaN(single.out0[i], rig.out0[i]) &&
                        sameBitsOrNaN(single.out1[i], rig.out1[i]))
                << i;
        }
        EXPECT_EQ(engineState(single.engine), engineState(rig.engine));
    }
}

// The engine's state is the same for both sample types, so float output must be the double output
// rounded once. The rigs also use different block sizes, 100 and 333.
TEST(EnginePrecision, FloatRendersAreTheDoubleRendersRounded) {
    for (int mode : {kModeClear, kModeValve}) {
        EngineRig<float> single(mode, 4);
        EngineRig<double> twice(mode, 4);
        const std::vector<float> left = sine<float>(5000, 700.0, 0.9);
        const std::vector<float> right = whiteNoise<float>(5000, 0.9);
        single.feed(left, right);
        twice.feed(std::vector<double>(left.begin(), left.end()),
                   std::vector<double>(right.begin(), right.end()));
        single.run(100);
        twice.run(333);
        for (std::size_t i = 0; i < left.size(); ++i) {
            ASSERT_EQ(single.out0[i], static_cast<float>(twice.out0[i])) << i;
            ASSERT_EQ(single.out1[i], static_cast<float>(twice.out1[i])) << i;
        }
        EXPECT_EQ(engineState(single.engine), engineState(twice.engine));
    }
}

// The engine computes with its own functions and IEEE double arithmetic only, so the Linux and the
// Windows build render the same input to the same bits. The input here is made without the
// maths library too; the constant is the render's FNV-1a hash.
TEST(EnginePrecision, RendersTheSameBitsOnEveryPlatform) {
    // The 64-bit FNV-1a offset basis. Each output byte is xored in and then multiplied by the FNV
    // prime.
    std::uint64_t hash = 14695981039346656037ull;
    // Three Ratio positions in Valve are hashed channel after channel, so a single differing bit
    // anywhere changes the result.
    for (int ratio : {3, 5, 6}) {
        EngineRig<double> rig(kModeValve, ratio, driveForStep(30), 2.0);
        rig.feed(whiteNoise<double>(20000, 1.5, 7), whiteNoise<double>(20000, 0.2, 8));
        rig.run(333);
        for (const std::vector<double>* channel : {&rig.out0, &rig.out1}) {
            for (double x : *channel) {
                unsigned char bytes[sizeof x];
                std::memcpy(bytes, &x, sizeof x);
                for (unsigned char b : bytes) {
                    hash = (hash ^ b) * 1099511628211ull;
                }
            }
        }
    }
    EXPECT_EQ(hash, 4018176826923166481ull);
}


// A session's changes of Process and Ratio while the engine plays, each between two of the host's
// blocks: a reversal mid-fade, a third Ratio while one fades, a non-finite sample mid-fade, and
// Off reached and left.
struct TimedChange {
    // The frame before which the change is applied, followed by the Process mode and Ratio index
    // it sets.
    int frame;
    int mode;
    int ratio;
};
// Two Ratio changes 100 frames apart at 3000 and 3100 precede the NaN at 3150. Off from 4000 holds
// until 5500, long enough for the copy to show after its fade.
constexpr TimedChange kSession[] = {
    {2000, kModeOff, 3},   {2300, kModeClear, 3}, {3000, kModeValve, 6},
    {3100, kModeValve, 0}, {4000, kModeOff, 0},   {5500, kModeValve, 2},
};
constexpr int kSessionFrames = 7000;
constexpr int kPoisonedFrame = 3150;

// Plays the session into a rig built in Valve, in the host's blocks of `block` frames.
template <typename T> void playSession(EngineRig<T>& rig, int block) {
    std::vector<T> left = sine<T>(kSessionFrames, 440.0, 0.8);
    // Only the left channel carries the NaN; the right carries noise.
    left[kPoisonedFrame] = std::numeric_limits<T>::quiet_NaN();
    rig.feed(left, whiteNoise<T>(kSessionFrames, 0.3));
    int from = 0;
    const auto playUntil = [&](int frame) {
        // Blocks end at each change's frame, so every change falls between two host blocks. With
        // block 333, for example, the run reaches 2000 after six full blocks and one of 2 frames.
        for (; from < frame; from += std::min(block, frame - from)) {
            rig.process(from, std::min(block, frame - from));
        }
    };
    for (const TimedChange& change : kSession) {
        playUntil(change.frame);
        rig.values.processMode = change.mode;
        rig.values.ratioIndex = change.ratio;
    }
    playUntil(kSessionFrames);
}

// The session is played as one block and in blocks of 1, 7, 64 and 333, and all of these must give
// identical bits and state.
TYPED_TEST(EngineTest, ChangesFadeTheSameWhereverTheBlocksSplitAndOffEndsAsACopy) {
    using T = TypeParam;
    EngineRig<T> whole(kModeValve);
    playSession(whole, kSessionFrames);
    for (int block : {1, 7, 64, 333}) {
        EngineRig<T> pieces(kModeValve);
        playSession(pieces, block);
        for (int i = 0; i < kSessionFrames; ++i) {
            ASSERT_TRUE(sameBitsOrNaN(whole.out0[i], pieces.out0[i]) &&
                        sameBitsOrNaN(whole.out1[i], pieces.out1[i]))
                << "block " << block << ", frame " << i;
        }
        EXPECT_EQ(engineState(whole.engine), engineState(pieces.engine)) << block;
    }
    // Every frame moved from its neighbour by no more than the tone and the noise do.
    for (int i = 1; i < kSessionFrames; ++i) {
        if (i != kPoisonedFrame && i != kPoisonedFrame + 1) {
            ASSERT_LT(std::fabs(double(whole.out0[i]) - double(whole.out0[i - 1])), 0.1) << i;
        }
    }
    // Once Off's fade from frame 4000 has landed, and until Valve returns at 5500, both outputs
    // copy their inputs bit for bit.
    for (int i = 4000 + kFadeFrames; i < 5500; ++i) {
        ASSERT_TRUE(sameBits(whole.out0[i], whole.in0[i]) && sameBits(whole.out1[i], whole.in1[i]))
            << i;
    }
}

// A mode set while suspended, or just after resume before any block, applies without a fade. Off
// gives an exact copy from the first frame. After a change to Valve and Ratio 6, one frame leaves
// the smoothers steady and aimed at 6.
TYPED_TEST(EngineTest, ValuesSetBeforeProcessingStartsTakeEffectAtOnce) {
    using T = TypeParam;
    struct Case {
        const char* when;
        bool afterResume;
    };
    for (const Case& c : {Case{"while suspended", false}, Case{"after resume", true}}) {
        EngineRig<T> rig(kModeValve);
        rig.feed(sine<T>(1000, 440.0, 0.8));
        rig.run();
        rig.engine.suspend();
        if (!c.afterResume) {
            rig.values.processMode = kModeOff;
        }
        rig.engine.resume(48000.0);
        if (c.afterResume) {
            rig.values.processMode = kModeOff;
        }
        rig.run();
        EXPECT_TRUE(sameBits(rig.out0, rig.in0)) << c.when;

        rig.engine.suspend();
        rig.values.processMode = kModeValve;
        rig.values.ratioIndex = 6;
        rig.engine.resume(48000.0);
        rig.process(0, 1);
        EXPECT_TRUE(rig.engine.smoothers().steady()) << c.when;
        EXPECT_EQ(rig.engine.smoothers().ratio().aimed(), 6) << c.when;
    }
}

} // namespace
