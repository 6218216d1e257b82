// What the window shows for the effect's values, and how it follows the host: images of the
// knobs and the switch, the meter's needle, the about screen.
#include "editor_fixture.h"

#include "editor/controls/about.h"
#include "editor/controls/anim_knob3.h"
#include "editor/controls/old_vu_meter2.h"
#include "toolkit/controls/horizontal_switch.h"

#include <cmath>
#include <limits>

namespace {

class EditorSync : public EditorTest {
protected:
    // A loud block processed under full compression, and the idle pass that shows it.
    void moveTheNeedle() {
        set(kCompression, 1.0f);
        dispatch(effMainsChanged, 0, 1);
        std::vector<float> left(4096, 0.9f);
        std::vector<float> right(4096, 0.9f);
        float* channels[] = {left.data(), right.data()};
        record->processReplacing(record, channels, channels, 4096);
        idle();
    }
};
using toolkit::CPoint;
using toolkit::CRect;

constexpr CRect kTimeRect{28, 143, 142, 257};
constexpr CRect kCompressionRect{143, 143, 257, 257};
constexpr CRect kOutputRect{258, 143, 372, 257};
constexpr CRect kRatioRect{50, 50, 120, 120};
constexpr CRect kSwitchRect{262, 46, 368, 124};

TEST_F(EditorSync, AFreshWindowShowsTheFactoryValues) {
    ASSERT_TRUE(open());
    EXPECT_TRUE(showsImage(kSwitchRect, 12129, 78, 0));
    EXPECT_TRUE(showsImage(kRatioRect, 12181, 70, 3));
    EXPECT_TRUE(showsImage(kTimeRect, 12173, 114, 10));
    EXPECT_FALSE(showsImage(kTimeRect, 12173, 114, 11));
    EXPECT_TRUE(showsImage(kCompressionRect, 12171, 114, 20));
    EXPECT_TRUE(showsImage(kOutputRect, 12177, 114, 0));
}

TEST_F(EditorSync, HostAutomationMovesTheControlsAtTheNextIdle) {
    ASSERT_TRUE(open());
    set(kTime, 0.37f);
    EXPECT_FLOAT_EQ(editor().knobFor(kTime)->getValue(), 0.5f);
    idle();
    EXPECT_FLOAT_EQ(editor().knobFor(kTime)->getValue(), 0.37f);
    EXPECT_TRUE(showsImage(kTimeRect, 12173, 114, 7));

    // A parameter without a control still redraws the whole window.
    set(kSpare3, 0.2f);
    window()->paint(CRect(0, 0, 400, 309));
    idle();
    EXPECT_FALSE(editor().getFrame()->isDirty());
}

TEST_F(EditorSync, TheSwitchShowsTheModeTheEngineRuns) {
    ASSERT_TRUE(open());
    struct Case {
        float parameter;
        std::int32_t image;
    };
    // Half-way values show the mode they select: 0.25 runs Clear, 0.75 Valve.
    for (const Case c : {Case{1.0f, 0}, Case{0.75f, 0}, Case{0.5f, 1}, Case{0.25f, 1},
                         Case{0.2f, 2}, Case{0.0f, 2}}) {
        set(kProcess, c.parameter);
        idle();
        EXPECT_TRUE(showsImage(kSwitchRect, 12129, 78, c.image)) << c.parameter;
    }
}

TEST_F(EditorSync, TheKnobImageIsTheNearestInDoublePrecisionAndClamped) {
    ASSERT_TRUE(open());
    const CAnimKnob3& time = *editor().knobFor(kTime);
    struct Case {
        float value;
        std::int32_t image;
    };
    for (const Case c : {Case{0.0f, 0}, Case{-1.0f, 0}, Case{1.0f / 40.0f - 1e-4f, 0},
                         Case{1.0f / 40.0f, 1}, Case{0.525f, 10}, Case{1.0f, 20}, Case{7.0f, 20},
                         Case{std::numeric_limits<float>::quiet_NaN(), 0}}) {
        EXPECT_EQ(time.imageFor(c.value), c.image) << c.value;
    }
    EXPECT_FLOAT_EQ(time.quantise(0.37f), 0.35f);
}

TEST_F(EditorSync, TheNeedleFollowsTheGainReduction) {
    ASSERT_TRUE(open());
    const COldVuMeter2& meter = *editor().meter();
    struct Case {
        float value;
        CPoint tip;
    };
    for (const Case c : {Case{0.0f, {157, 80}}, Case{0.5f, {200, 69}}, Case{1.0f, {243, 80}}}) {
        EXPECT_EQ(meter.needlePoint(c.value, 86.0f, 0.0), c.tip) << c.value;
    }
    // The needle drawn upright: segments through x 200 and 201, and nothing beside them.
    editor().meter()->setValue(0.5f);
    window()->paint(CRect(0, 0, 400, 309));
    const toolkit::CColor needle{170, 165, 160, 255};
    EXPECT_EQ(window()->pixel(CPoint(200, 90)), needle);
    EXPECT_EQ(window()->pixel(CPoint(201, 90)), needle);
    EXPECT_NE(window()->pixel(CPoint(203, 90)), needle);
}

TEST_F(EditorSync, IdleSetsTheMeterFromTheEngineGain) {
    ASSERT_TRUE(open());
    // At rest the engine reports no reduction: the needle goes to the left end.
    EXPECT_FLOAT_EQ(editor().meter()->getValue(), 1.0f);
    idle();
    EXPECT_FLOAT_EQ(editor().meter()->getValue(), 0.0f);
    // Processing a loud block with full compression moves it.
    moveTheNeedle();
    const float moved = editor().meter()->getValue();
    EXPECT_GT(moved, 0.0f);
    EXPECT_LE(moved, 1.0f);
    // Suspending rests it again.
    dispatch(effMainsChanged, 0, 0);
    idle();
    EXPECT_FLOAT_EQ(editor().meter()->getValue(), 0.0f);
}

TEST_F(EditorSync, TheAboutScreenOpensAsAModalViewAndFreezesTheMeter) {
    ASSERT_TRUE(open());
    toolkit::platform::PointerButtons right;
    right.right = true;
    click(CPoint(200, 30), right);
    EXPECT_EQ(editor().getFrame()->getModalView(), nullptr);

    click(CPoint(200, 30));
    ASSERT_NE(editor().getFrame()->getModalView(), nullptr);
    EXPECT_EQ(editor().aboutScreen()->getValue(), 1.0f);
    editor().meter()->setValue(0.7f);
    idle();
    EXPECT_FLOAT_EQ(editor().meter()->getValue(), 0.7f);
    // The picture with its version text covers the knobs.
    window()->paint(CRect(0, 0, 400, 309));
    EXPECT_FALSE(showsImage(kTimeRect, 12173, 114, 10));
    // A press on a knob under the picture closes the picture and changes nothing else.
    click(CPoint(85, 200));
    EXPECT_EQ(editor().getFrame()->getModalView(), nullptr);
    EXPECT_EQ(editor().aboutScreen()->getValue(), 0.0f);
    idle();
    EXPECT_FLOAT_EQ(editor().meter()->getValue(), 0.0f);
    EXPECT_TRUE(callsOf(audioMasterBeginEdit).empty());
}

TEST_F(EditorSync, NothingUnderTheAboutScreenPaintsOverIt) {
    ASSERT_TRUE(open());
    moveTheNeedle();
    ASSERT_GT(editor().meter()->getValue(), 0.0f);
    click(CPoint(200, 30));
    ASSERT_NE(editor().getFrame()->getModalView(), nullptr);
    idle();
    const auto shown = [this] {
        std::vector<toolkit::CColor> pixels;
        for (std::int32_t y = 0; y < 276; ++y) {
            for (std::int32_t x = 0; x < 400; ++x) {
                pixels.push_back(window()->pixel(CPoint(x, y)));
            }
        }
        return pixels;
    };
    const std::vector<toolkit::CColor> before = shown();
    // The host suspends: the needle rests, under the picture.
    dispatch(effMainsChanged, 0, 0);
    idle();
    EXPECT_FLOAT_EQ(editor().meter()->getValue(), 0.0f);
    EXPECT_TRUE(shown() == before);
}

TEST_F(EditorSync, AClickOnTheMeterChangesNothing) {
    ASSERT_TRUE(open());
    click(CPoint(200, 80));
    EXPECT_TRUE(callsOf(audioMasterAutomate).empty());
    EXPECT_TRUE(callsOf(audioMasterBeginEdit).empty());
}

} // namespace
