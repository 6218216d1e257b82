// Knobs: angle and value mapped both ways, circular and linear drags (fine mode included),
// wheel and arrow keys, and the film strip's image choice at its exact boundaries.
#include "toolkit/bitmap.h"
#include "toolkit/controls/anim_knob.h"

#include "control_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace toolkit {
namespace {

using ::testing::Return;

// The listener log names this tag, so each edit shows up as "begin 3" and "end 3".
constexpr std::int32_t kKnobTag = 3;
constexpr std::int32_t kFilmStrip = 102; // 31 images of 40 rows, image i red 8 i
constexpr std::int32_t kImages = 31;
constexpr std::int32_t kImageHeight = 40;

// Fixture with a knob filling the frame's left 100 x 100 square, so its centre is (50, 50).
class Knob : public testing::ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        // No handle bitmap and a zero offset.
        knob = new CKnob(CRect(0, 0, 100, 100), &listener, kKnobTag, nullptr, CPoint());
        frame->addView(knob);
        // The first paint and the cleared log let each test see only the entries its own actions
        // add.
        window->paint(CRect(0, 0, 200, 100));
        log.clear();
    }
    // Saves and restores the value so a lookup leaves the knob as the test set it.
    CPoint pointOf(float value) {
        const float saved = knob->getValue();
        knob->setValue(value);
        CPoint p;
        knob->valueToPoint(p);
        knob->setValue(saved);
        return p;
    }
    float valueAt(CPoint p) { return knob->valueFromPoint(p); }

    CKnob* knob = nullptr;
};

// All three expected points lie 47 from the centre: 50 - 47 cos 45° ≈ 17 and 50 + 47 sin 45° ≈ 83.
TEST_F(Knob, ValuesAndPointsMapBothWaysAroundTheDefaultTravel) {
    EXPECT_EQ(pointOf(0.0f), CPoint(17, 83)) << "lower left, 225 degrees";
    EXPECT_EQ(pointOf(0.5f), CPoint(50, 3)) << "straight up";
    EXPECT_EQ(pointOf(1.0f), CPoint(83, 83)) << "lower right, -45 degrees";
    for (float value = 0.05f; value < 1.0f; value += 0.05f) {
        // The 0.01 tolerance absorbs the rounding of the handle point to whole pixels.
        EXPECT_NEAR(valueAt(pointOf(value)), value, 0.01f) << value;
    }
    // The dead zone below the centre: its left half reads as minimum, its right half as
    // maximum, and the point straight below as minimum.
    EXPECT_FLOAT_EQ(valueAt({40, 95}), 0.0f);
    // These three points fall in the 90° gap at the bottom that the travel from 225° to -45°
    // leaves uncovered.
    EXPECT_FLOAT_EQ(valueAt({50, 95}), 0.0f);
    EXPECT_FLOAT_EQ(valueAt({60, 95}), 1.0f);
}

TEST_F(Knob, ACounterClockwiseTravelMapsBothWaysToo) {
    // Starting at -45° and turning 270° counter-clockwise ends at 225°, so minimum and maximum
    // trade places and so do the dead zone's halves.
    knob->setStartAngle(static_cast<float>(-std::numbers::pi / 4));
    knob->setRangeAngle(static_cast<float>(3 * std::numbers::pi / 2));
    EXPECT_EQ(pointOf(0.0f), CPoint(83, 83));
    EXPECT_EQ(pointOf(1.0f), CPoint(17, 83));
    for (float value = 0.05f; value < 1.0f; value += 0.05f) {
        EXPECT_NEAR(valueAt(pointOf(value)), value, 0.01f) << value;
    }
    EXPECT_FLOAT_EQ(valueAt({60, 95}), 0.0f) << "the dead zone's half next to the minimum";
    EXPECT_FLOAT_EQ(valueAt({40, 95}), 1.0f);
}

// The press reports 90, the moves to 0.95 and into the dead zone's right half report 95 and 100,
// and then the left half and the far point at 0.3 report nothing until the move back to 0.7.
TEST_F(Knob, ACircularDragSticksAtTheEndItCameFromAcrossTheDeadZone) {
    knob->setValue(0.9f);
    const CPoint start = pointOf(0.9f);
    const CPoint low = pointOf(0.3f);
    const CPoint back = pointOf(0.7f);
    const CPoint high = pointOf(0.95f);
    gesture({at(high.h, high.v), at(60, 95), at(40, 95), at(low.h, low.v), at(back.h, back.v)},
            start);
    EXPECT_EQ(log, (std::vector<std::string>{"begin 3", "changed 90", "changed 95", "changed 100",
                                             "changed 70", "end 3"}));
    EXPECT_NEAR(knob->getValue(), 0.7f, 0.01f);
}

TEST_F(Knob, ALinearDragFollowsRightAndUpWithAFinerStepUnderShift) {
    // Mode 2 is the linear drag this test checks; outside this ON_CALL the NiceMock answers 0.
    ON_CALL(editor, getKnobMode()).WillByDefault(Return(2));
    struct Case {
        std::vector<headless::PointerState> moves;
        platform::PointerButtons pressed;
        float value;
    };
    // Unshifted, 100 px right gives 0.5 and 50 px up gives 0.25, so the whole range spans 200 px;
    // under shift 100 px gives 1/3, a 300 px span.
    const Case cases[] = {
        {{at(100, 50), at(150, 50)}, testing::leftButton(), 0.5f},
        {{at(50, 0)}, testing::leftButton(), 0.25f},
        {{at(100, 50, withShift()), at(150, 50, withShift())}, withShift(), 0.5f / 1.5f},
        // Shift pressed halfway keeps the value where it is and goes on with the finer step.
        {{at(100, 50), at(100, 50, withShift()), at(150, 50, withShift())},
         testing::leftButton(),
         0.25f + 50.0f / 300.0f},
    };
    for (const Case& c : cases) {
        knob->setValue(0.0f);
        gesture(c.moves, {50, 50}, c.pressed);
        EXPECT_NEAR(knob->getValue(), c.value, 1e-5f);
    }
    // 250 px right would be 1.25 of the range.
    knob->setValue(0.0f);
    gesture({at(300, 50)}, {50, 50});
    EXPECT_FLOAT_EQ(knob->getValue(), 1.0f) << "clamped";
}

// The NiceMock's mode 0 is circular here, yet with alt a 50 px move gives the linear 50 / 200 =
// 0.25.
TEST_F(Knob, AltSwapsTheEditorsKnobMode) {
    platform::PointerButtons alt = testing::leftButton();
    alt.alt = true;
    knob->setValue(0.0f);
    gesture({at(100, 50, alt)}, {50, 50}, alt);
    EXPECT_NEAR(knob->getValue(), 0.25f, 1e-5f) << "linear in the circular mode";
}

TEST_F(Knob, WheelAndArrowKeysStepByTheIncrementAsOneEdit) {
    knob->setValue(0.5f);
    frame->idle();
    EXPECT_TRUE(knob->onWheel(nullptr, CPoint(), 1.0f));
    EXPECT_FLOAT_EQ(knob->getValue(), 0.6f);
    // The wheel takes its modifiers from the current pointer state, so shift makes the second step
    // one tenth of the first: 0.6 - 0.01 = 0.59.
    headless::setPointer(at(0, 0, withShift(testing::noButtons())));
    knob->onWheel(nullptr, CPoint(), -1.0f);
    EXPECT_FLOAT_EQ(knob->getValue(), 0.59f);
    EXPECT_EQ(log, (std::vector<std::string>{"begin 3", "changed 60", "end 3", "begin 3",
                                             "changed 59", "end 3"}));

    struct Key {
        std::uint8_t virt;
        std::uint8_t modifier;
        std::int32_t result;
        float value;
    };
    // Keys take shift from the key code instead: up +0.01, right +0.1, left -0.1, down -0.01, and
    // virtual key 15 is refused with -1 and no change.
    for (const Key key :
         {Key{kVirtualKeyUp, kKeyModifierShift, 1, 0.6f}, Key{kVirtualKeyRight, 0, 1, 0.7f},
          Key{kVirtualKeyLeft, 0, 1, 0.6f}, Key{kVirtualKeyDown, kKeyModifierShift, 1, 0.59f},
          Key{15, 0, -1, 0.59f}}) {
        CKeyCode code;
        code.virt = key.virt;
        code.modifier = key.modifier;
        EXPECT_EQ(knob->onKeyDown(code), key.result) << int(key.virt);
        EXPECT_NEAR(knob->getValue(), key.value, 1e-6f) << int(key.virt);
    }

    knob->setValue(1.0f);
    frame->idle();
    log.clear();
    // The wheel still counts as handled at the maximum.
    EXPECT_TRUE(knob->onWheel(nullptr, CPoint(), 1.0f));
    EXPECT_FLOAT_EQ(knob->getValue(), 1.0f);
    EXPECT_TRUE(log.empty()) << "nothing changed at the maximum, nothing reported";
}

TEST_F(Knob, ControlClickResetsAndTheFineModeFollowsTheZoomFactor) {
    knob->setValue(0.9f);
    platform::PointerButtons control = testing::leftButton();
    control.control = true;
    // A control press sets 0.5 straight from 0.9.
    window->press({50, 50}, control);
    EXPECT_FLOAT_EQ(knob->getValue(), 0.5f);

    ON_CALL(editor, getKnobMode()).WillByDefault(Return(2));
    // The fine span is 200 px times the zoom factor: 800 px here, so 100 px gives 0.125, while the
    // 300 px above matches a factor of 1.5.
    knob->setZoomFactor(4.0f);
    knob->setValue(0.0f);
    gesture({at(150, 50, withShift())}, {50, 50}, withShift());
    EXPECT_NEAR(knob->getValue(), 100.0f / 800.0f, 1e-6f);
}

// Fixture with a film-strip knob 2 px wide and one image high, at (10, 10).
class FilmStrip : public testing::ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        auto* strip = new CBitmap(kFilmStrip);
        knob = new CAnimKnob(CRect(10, 10, 12, 10 + kImageHeight), &listener, kKnobTag, kImages,
                             kImageHeight, strip, CPoint());
        // Drops the reference taken by new, leaving the bitmap to the knob.
        strip->forget();
        frame->addView(knob);
        window->paint(CRect(0, 0, 200, 100));
    }
    // The image the window shows for value.
    std::int32_t imageShown(float value) {
        knob->setValue(value);
        // Marking the knob dirty and idling makes the frame redraw it before the pixel is read.
        knob->setDirty(true);
        frame->idle();
        // The top-left pixel's red channel divided by 8 gives the image index, as the strip's
        // comment lays out.
        return window->pixel({10, 10}).red / 8;
    }

    CAnimKnob* knob = nullptr;
};

TEST_F(FilmStrip, EachImageStartsExactlyAtItsShareOfTheTravel) {
    struct Case {
        float value;
        std::int32_t image;
    };
    const float belowASixth = std::nextafter(0.2f, 0.0f);
    for (const Case c : {Case{0.0f, 0}, Case{-0.5f, 0}, Case{belowASixth, 5}, Case{0.2f, 6},
                         Case{0.5f, 15}, Case{std::nextafter(1.0f, 0.0f), 29}, Case{1.0f, 30}}) {
        EXPECT_EQ(imageShown(c.value), c.image) << c.value;
    }
    // Inverted, the index becomes 30 minus the usual one, so 0.5 still shows 15.
    knob->setInverseBitmap(true);
    EXPECT_EQ(imageShown(1.0f), 0);
    EXPECT_EQ(imageShown(0.0f), 30);
    EXPECT_EQ(imageShown(0.5f), 15);
}

// The knob is 100 x 100 and has no bitmap, so only a move of the handle point marks it dirty:
// 0.0005 moves nothing, while 0.1 does.
TEST_F(FilmStrip, AChangeTooSmallToMoveTheHandlePointDrawsNothing) {
    auto* big =
        new CAnimKnob(CRect(0, 0, 100, 100), nullptr, 1, kImages, kImageHeight, nullptr, CPoint());
    frame->addView(big);
    big->setValue(0.5f);
    frame->idle();
    EXPECT_FALSE(big->isDirty());
    big->setValue(0.5005f);
    EXPECT_FALSE(big->isDirty());
    big->setValue(0.6f);
    EXPECT_TRUE(big->isDirty());
    // The film-strip knob answers to its base type's name as well as its own.
    EXPECT_TRUE(big->isTypeOf("CKnob"));
    EXPECT_TRUE(big->isTypeOf("CAnimKnob"));
}

} // namespace
} // namespace toolkit
