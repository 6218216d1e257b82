// Switches: the horizontal switch's positions and images, and the rocker's two halves, its
// spring-back on release and its wheel steps.
#include "toolkit/controls/horizontal_switch.h"
#include "toolkit/controls/rocker_switch.h"

#include "control_fixture.h"

#include <gtest/gtest.h>

namespace toolkit {
namespace {

using testing::kImageColors;
using testing::kThreeImageHeight;
using Switches = testing::ThreeImageTest;

// The 90-pixel-wide switch splits into three 30-pixel bands for its three positions: an end offset
// of 29 from the left edge gives 0, 30 and 59 give 0.5, 60 gives 1, and -20 and 150 are held to 0
// and 1.
TEST_F(Switches, TheHorizontalSwitchTakesThePositionUnderThePointer) {
    auto* toggle = new CHorizontalSwitch(CRect(10, 10, 100, 12), &listener, 5, kThreeImageHeight,
                                         images, CPoint());
    frame->addView(toggle);
    EXPECT_FLOAT_EQ(toggle->getDefaultValue(), 0.0f);
    struct Case {
        std::int32_t right;
        float value;
    };
    for (const Case c : {Case{29, 0.0f}, Case{30, 0.5f}, Case{59, 0.5f}, Case{60, 1.0f},
                         Case{-20, 0.0f}, Case{150, 1.0f}}) {
        // 0.7 is a value no band gives, so every case proves the switch took a position.
        toggle->setValue(0.7f);
        gesture({at(10 + c.right, 11)}, {15, 11});
        EXPECT_FLOAT_EQ(toggle->getValue(), c.value) << c.right;
    }
    for (std::size_t image = 0; image < 3; ++image) {
        // Image i is shown at value i / 2: 0, 0.5 and 1.
        EXPECT_EQ(shown(toggle, static_cast<float>(image) / 2.0f), kImageColors[image]) << image;
    }
}

TEST_F(Switches, TheHorizontalSwitchDragEndsWhenTheButtonsChange) {
    auto* toggle = new CHorizontalSwitch(CRect(10, 10, 100, 12), &listener, 5, kThreeImageHeight,
                                         images, CPoint());
    frame->addView(toggle);
    log.clear();
    // The moves at offset 35 fall in the middle band (0.5); the last move, at offset 70, would be
    // the top band, but it comes with Shift and is not taken.
    gesture({at(45, 11), at(45, 11), at(45, 11, withShift()), at(80, 11, withShift())}, {15, 11});
    EXPECT_FLOAT_EQ(toggle->getValue(), 0.5f) << "the move with Shift is not taken";
    // The press lands on the value the switch already has: the listener hears only the change.
    EXPECT_EQ(log, (std::vector<std::string>{"begin 5", "changed 50", "end 5"}));
}

class Rocker : public Switches {
protected:
    // Every test gets a 20-pixel-wide rocker with tag 6; the log is cleared after the idle so only
    // each test's own signals are recorded.
    void SetUp() override {
        Switches::SetUp();
        rocker = new CRockerSwitch(CRect(10, 10, 30, 20), &listener, 6, kThreeImageHeight, images,
                                   CPoint());
        frame->addView(rocker);
        frame->idle();
        log.clear();
    }
    CRockerSwitch* rocker = nullptr;
};

TEST_F(Rocker, EachHalfPressesItsWayAndReleaseSpringsBackToRest) {
    // The left half up to its middle line, the right half, outside (back to the entry value),
    // and a release far outside.
    gesture({at(20, 15), at(21, 15), at(50, 50)}, {10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"begin 6", "changed -100", "changed 100", "changed 0",
                                             "changed 0", "end 6"}));
    EXPECT_FLOAT_EQ(rocker->getValue(), 0.0f);

    log.clear();
    // A press in the left half and a release: -1, then the spring back to 0.
    gesture({}, {15, 15});
    EXPECT_EQ(log, (std::vector<std::string>{"begin 6", "changed -100", "changed 0", "end 6"}))
        << "the rest value is told once more at the release";
    log.clear();
    // A right-button press starts no edit, so not even "begin 6" is logged.
    window->press({25, 15}, testing::rightButton());
    EXPECT_TRUE(log.empty()) << "the left button only";
}

TEST_F(Rocker, AVerticalRockerSplitsTopFromBottom) {
    // A rocker 20 pixels tall whose middle row is 20: the press at row 12 gives -1, row 20 still
    // counts as the top, row 21 gives 1, and the release gives 0.
    auto* vertical = new CRockerSwitch(CRect(50, 10, 60, 30), &listener, 8, kThreeImageHeight,
                                       images, CPoint(), kVertical);
    frame->addView(vertical);
    log.clear();
    gesture({at(55, 20), at(55, 21)}, {55, 12});
    EXPECT_EQ(log, (std::vector<std::string>{"begin 8", "changed -100", "changed 100", "changed 0",
                                             "end 8"}));
}

TEST_F(Rocker, AWheelStepIsOneMomentaryPress) {
    // A positive wheel step gives -1 and a negative one 1, each followed at once by 0 and a full
    // begin and end.
    EXPECT_TRUE(rocker->onWheel(nullptr, CPoint(), 1.0f));
    EXPECT_TRUE(rocker->onWheel(nullptr, CPoint(), -1.0f));
    EXPECT_EQ(log, (std::vector<std::string>{"begin 6", "changed -100", "changed 0", "end 6",
                                             "begin 6", "changed 100", "changed 0", "end 6"}));
    rocker->setMouseEnabled(false);
    // With the mouse disabled the wheel is not taken and false is returned.
    EXPECT_FALSE(rocker->onWheel(nullptr, CPoint(), 1.0f));
}

TEST_F(Rocker, EachStateHasItsImage) {
    // Value -1 shows the first image, 0 the second and 1 the third.
    EXPECT_EQ(shown(rocker, -1.0f), kImageColors[0]);
    EXPECT_EQ(shown(rocker, 0.0f), kImageColors[1]);
    EXPECT_EQ(shown(rocker, 1.0f), kImageColors[2]);
    EXPECT_TRUE(rocker->isTypeOf("CRockerSwitch"));
}

} // namespace
} // namespace toolkit
