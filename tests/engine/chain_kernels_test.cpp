// The AVX2 kernels against the SSE2 ones: the same bits for every Ratio position, over levels and
// samples from far below to far above what the chain meets, both signs, mixed in every vector.
#include "engine/chain_constants.h"
#include "engine/chain_kernels.h"
#include "engine/valve_stage.h"
#include "tests/engine/same_bits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using namespace amberlow::engine;

// Magnitudes from 1e-9 to 1e6, in an order that mixes signs and sizes within each vector.
std::vector<double> samples(bool withNegatives) {
    std::vector<double> xs;
    // Magnitudes rise by 0.07 % a step and each is pushed twice. With negatives, the second copy
    // is negated when the size is then a multiple of three, which happens every third pair.
    for (double x = 1e-9; x < 1e6; x *= 1.0007) {
        xs.push_back(x);
        xs.push_back(withNegatives && xs.size() % 3 == 0 ? -x : x);
    }
    // Zeros of both signs are appended, then the series is padded with 1.0 to the length
    // roundUpToKernelLanes gives.
    xs.insert(xs.end(), {0.0, -0.0, 0.0, 0.0});
    xs.resize(roundUpToKernelLanes(static_cast<int>(xs.size())), 1.0);
    return xs;
}

class ChainKernelSets : public testing::Test {
protected:
    void SetUp() override {
        // __builtin_cpu_init must run before __builtin_cpu_supports is asked. A processor without
        // AVX2 skips these tests instead of failing them.
        __builtin_cpu_init();
        if (!__builtin_cpu_supports("avx2")) {
            GTEST_SKIP() << "this processor has no AVX2";
        }
    }
};

// One frame's cut-off and all five coefficients must agree bit for bit.
bool sameDesigns(const EnvelopeDesigns& p, const EnvelopeDesigns& q, int frame) {
    return sameBits(p.cutoffHz[frame], q.cutoffHz[frame]) && sameBits(p.a0[frame], q.a0[frame]) &&
           sameBits(p.a1[frame], q.a1[frame]) && sameBits(p.a2[frame], q.a2[frame]) &&
           sameBits(p.b0[frame], q.b0[frame]) && sameBits(p.b1[frame], q.b1[frame]);
}

TEST_F(ChainKernelSets, GiveTheSameEnvelopeDesigns) {
    const std::vector<double> fast = samples(false);
    // The slow average is the fast one reversed, so small and large values meet in both orders
    // across the series.
    std::vector<double> slow(fast.rbegin(), fast.rend());
    const int frames = static_cast<int>(fast.size());
    // From the slowest time constant to one so short that the cut-off leaves the series' range.
    for (double rateHz : {22050.0, 192000.0}) {
        for (double seconds : {10.0, 0.1, 1e-4}) {
            CFilterSection envelope(kFilterLowPass, rateHz, kOpticalEnvelopeConstructionHz,
                                    kOpticalEnvelopeQ, 0.0);
            // Both kernel sets retune from the same section, designed at
            // kOpticalEnvelopeConstructionHz.
            const EnvelopeRetune retune(envelope);
            // The series goes in chunks of kChunkFrames, the last one shorter. With every average
            // finite, each set must report the whole chunk as designed.
            for (int from = 0; from < frames; from += kChunkFrames) {
                const int chunk = std::min(kChunkFrames, frames - from);
                // Each set writes to its own result, so neither can show the other's output.
                EnvelopeDesigns pairs, quads;
                EXPECT_EQ(kSse2ChainKernels.envelopeDesign(retune, &fast[from], &slow[from],
                                                           seconds, pairs, chunk),
                          chunk);
                EXPECT_EQ(kAvx2ChainKernels.envelopeDesign(retune, &fast[from], &slow[from],
                                                           seconds, quads, chunk),
                          chunk);
                for (int i = 0; i < chunk; ++i) {
                    ASSERT_TRUE(sameDesigns(pairs, quads, i))
                        << seconds << " s, frame " << from + i;
                }
            }
        }
    }
}

TEST_F(ChainKernelSets, FindTheSameFirstNonFiniteAverage) {
    const CFilterSection envelope(kFilterLowPass, 48000.0, kOpticalEnvelopeConstructionHz,
                                  kOpticalEnvelopeQ, 0.0);
    const EnvelopeRetune retune(envelope);
    constexpr double kInfinity = HUGE_VAL;
    // Where the first bad value sits (in either average) and what the next one is.
    const struct {
        int at;
        bool inFast;
        double value;
    } cases[] = {{0, true, NAN}, {5, false, kInfinity}, {6, true, -kInfinity}, {63, false, NAN}};
    for (const auto& c : cases) {
        // Finite averages everywhere else, with the slow one twice the fast one, before one bad
        // value is planted.
        std::vector<double> fast(kChunkFrames, 1e-3), slow(kChunkFrames, 2e-3);
        (c.inFast ? fast : slow)[c.at] = c.value;
        // A second bad value at the last frame: the result must still be the first one, c.at.
        fast[kChunkFrames - 1] = NAN;
        EnvelopeDesigns designs;
        // envelopeDesign returns the frame of the first non-finite value in either average. Both
        // sets must agree on it.
        for (const ChainKernels* kernels : {&kSse2ChainKernels, &kAvx2ChainKernels}) {
            EXPECT_EQ(kernels->envelopeDesign(retune, fast.data(), slow.data(), 0.1, designs,
                                              kChunkFrames),
                      c.at);
        }
    }
}

TEST_F(ChainKernelSets, GiveTheSameGains) {
    const std::vector<double> envelope = samples(false);
    const int frames = static_cast<int>(envelope.size());
    // Every Ratio position from 0 to 6 maps the same envelope series; chunks keep each call within
    // kChunkFrames.
    for (int ratio = 0; ratio < 7; ++ratio) {
        std::vector<double> pairs(frames), quads(frames);
        for (int from = 0; from < frames; from += kChunkFrames) {
            const int chunk = std::min(kChunkFrames, frames - from);
            kSse2ChainKernels.gainCurve(ratio, &envelope[from], &pairs[from], chunk);
            kAvx2ChainKernels.gainCurve(ratio, &envelope[from], &quads[from], chunk);
        }
        EXPECT_TRUE(sameBits(pairs, quads)) << "ratio " << ratio;
    }
}

TEST_F(ChainKernelSets, GiveTheSameValve) {
    // Each entry of kValveScales runs the valve in place over samples of both signs, and the two
    // copies must end identical.
    for (const ValveScale& v : kValveScales) {
        std::vector<double> pairs = samples(true);
        std::vector<double> quads = pairs;
        const int frames = static_cast<int>(pairs.size());
        kSse2ChainKernels.valve(pairs.data(), frames, v);
        kAvx2ChainKernels.valve(quads.data(), frames, v);
        EXPECT_TRUE(sameBits(pairs, quads)) << "scale " << v.scale;
    }
}

// Compares every coefficient of one row of an attack map, bit for bit.
bool sameRow(const AttackMapOf<double>::Row& p, const AttackMapOf<double>::Row& q) {
    return sameBits(p.x1, q.x1) && sameBits(p.x2, q.x2) && sameBits(p.y1, q.y1) &&
           sameBits(p.y2, q.y2) && sameBits(p.power, q.power) && sameBits(p.offset, q.offset);
}

// The envelope's serial recursion takes the attack maps from a group's vectors where it took them
// frame by frame: not a bit may differ, on either processor.
TEST(AttackMapGroups, AreTheMapsOfEachFrame) {
    const std::vector<double> fast = samples(false);
    std::vector<double> slow(fast.rbegin(), fast.rend());
    // SSE2 is always checked, and AVX2 only where the processor has it, so this test never skips.
    std::vector<const ChainKernels*> sets{&kSse2ChainKernels};
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) {
        sets.push_back(&kAvx2ChainKernels);
    }
    CFilterSection envelope(kFilterLowPass, 48000.0, kOpticalEnvelopeConstructionHz,
                            kOpticalEnvelopeQ, 0.0);
    const EnvelopeRetune retune(envelope);
    for (const ChainKernels* kernels : sets) {
        // Only whole chunks are taken, every seventh one, so the run stays short while still
        // covering the magnitude range.
        for (int from = 0; from + kChunkFrames <= static_cast<int>(fast.size());
             from += 7 * kChunkFrames) {
            EnvelopeDesigns designs;
            kernels->envelopeDesign(retune, &fast[from], &slow[from], 0.1, designs, kChunkFrames);
            // Each group holds kKernelLanes frames. Lane by lane, its two rows must equal what
            // attackMap gives for that frame's b0, a1 and a2 alone.
            for (int group = 0; group < kChunkFrames; group += kKernelLanes) {
                AttackMapGroup maps;
                kernels->attackMaps(designs, group, maps);
                for (int lane = 0; lane < kKernelLanes; ++lane) {
                    const int i = group + lane;
                    const AttackMapOf<double> one =
                        attackMap(designs.b0[i], designs.a1[i], designs.a2[i]);
                    ASSERT_TRUE(sameRow(maps.at(lane).next1, one.next1) &&
                                sameRow(maps.at(lane).next2, one.next2))
                        << "frame " << from + i;
                }
            }
        }
    }
}

} // namespace
