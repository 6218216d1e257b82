/*
 * Tests a fade that moves a weight between 0 and 1 in equal steps of one over its length, and a
 * stepped fade that moves between switch positions through such a fade. The `weights` helper runs
 * a fade and returns the weight of each frame; the tests compare those weights with `==`, so each
 * step and each end must land exactly.
 */
#include "engine/fade.h"
#include "engine/stepped_fade.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using amberlow::engine::Fade;
using amberlow::engine::SteppedFade;

// Running the fade writes one weight per frame and also moves the fade, so each call continues
// where the last one stopped.
std::vector<double> weights(Fade& fade, int frames) {
    std::vector<double> w(static_cast<std::size_t>(frames));
    fade.run(w.data(), frames);
    return w;
}

TEST(Fade, RampsInWholeStepsAndLandsExactlyOnItsEnds) {
    Fade fade(4, false);
    fade.aim(true);
    // With length 4, each frame adds 1/4 until the weight reaches 1.0, and then it holds there.
    EXPECT_EQ(weights(fade, 6), (std::vector<double>{0.25, 0.5, 0.75, 1.0, 1.0, 1.0}));
    EXPECT_TRUE(fade.resting());
    fade.aim(false);
    EXPECT_EQ(weights(fade, 5), (std::vector<double>{0.75, 0.5, 0.25, 0.0, 0.0}));
    EXPECT_TRUE(fade.restingAtZero());
}

TEST(Fade, TurnsAroundWhereItStands) {
    Fade fade(10, false);
    fade.aim(true);
    weights(fade, 3);
    fade.aim(false);
    // Three of ten steps up leave the weight at 0.3, and aiming down steps from there: 0.2, 0.1,
    // 0.0.
    EXPECT_EQ(weights(fade, 4), (std::vector<double>{0.2, 0.1, 0.0, 0.0}));
}

TEST(Fade, AdvancingStepsAsRunningDoesAndANewLengthRestsAtTheAimedEnd) {
    Fade run(7, false);
    Fade advanced(7, false);
    run.aim(true);
    advanced.aim(true);
    weights(run, 5);
    advanced.advance(5);
    // The weight of the next frame shows that advance(5) leaves the fade where five run frames do.
    EXPECT_EQ(weights(run, 1), weights(advanced, 1));

    run.setLength(3);
    EXPECT_TRUE(run.resting());
    EXPECT_TRUE(run.up());
}

TEST(SteppedFade, HeadsForANewPositionTurnsBackAndLetsAThirdWait) {
    // The aimAt(3) below turns back, so 3 is where this fade starts.
    SteppedFade ratio(4, 3);
    ratio.aimAt(6);
    EXPECT_EQ(ratio.aimed(), 6);
    ratio.fade().advance(2);
    // A third position waits until the fade has landed.
    ratio.aimAt(0);
    EXPECT_EQ(ratio.aimed(), 6);
    // Back where it came from: it turns around.
    ratio.aimAt(3);
    EXPECT_EQ(ratio.aimed(), 3);
    // Two steps out and two back bring it to rest at 3, so a third aim is taken at once.
    ratio.fade().advance(2);
    EXPECT_TRUE(ratio.fade().resting());
    ratio.aimAt(0);
    EXPECT_EQ(ratio.aimed(), 0);
    EXPECT_FALSE(ratio.fade().resting());

    ratio.jumpTo(5);
    EXPECT_EQ(ratio.aimed(), 5);
    EXPECT_TRUE(ratio.fade().resting());
}

} // namespace
