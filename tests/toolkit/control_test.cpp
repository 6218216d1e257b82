// The control base: dirty logic, reset to default, double clicks, clamping, and a press
// tracked to its release by the scripted pointer.
#include "toolkit/buttons.h"
#include "toolkit/platform/clock.h"

#include "control_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace toolkit {
namespace {

using ::testing::_;
using ::testing::Invoke;
using ::testing::Return;

// A horizontal slider: the control base's press protocol with a value that follows the pointer.
class Slider : public CControl {
public:
    using CControl::CControl;
    // Counts drawControl calls, so a test can see when the frame redrew the slider.
    int draws = 0;

protected:
    void drawControl(CDrawContext*) override { ++draws; }
    bool trackTo(CDrawContext*, const CPoint& where, std::int32_t) override {
        // The value is the pointer's share of the width: at h 10 on a slider from 0 to 100 it is
        // 0.1, logged as changed 10; clampValue keeps a drag past either edge in range.
        setValue(static_cast<float>(where.h - size_.left) / static_cast<float>(size_.width()));
        clampValue();
        return true;
    }
};

class Control : public testing::ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        // Tag 7 names the slider's edits in the log.
        slider = new Slider(CRect(0, 0, 100, 10), &listener, 7);
        frame->addView(slider);
        window->paint(CRect(0, 0, 200, 100));
    }
    // Takes a bool for the left button, so a queued script can end with a release.
    headless::PointerState at(std::int32_t h, std::int32_t v, bool left) const {
        return ControlTest::at(h, v, left ? testing::leftButton() : testing::noButtons());
    }

    Slider* slider = nullptr;
};

TEST_F(Control, ChangesItsValueMakeItDirtyAndDrawingMakesItClean) {
    auto* fresh = new Slider(CRect(0, 0, 10, 10), nullptr, 1);
    EXPECT_TRUE(fresh->isDirty());
    // A fresh control's old value is -1, so it is dirty before its first draw; drawing copies the
    // value 0 into the old value.
    EXPECT_EQ(fresh->getOldValue(), -1.0f);
    auto* context = frame->createDrawContext();
    fresh->draw(context);
    EXPECT_FALSE(fresh->isDirty());
    EXPECT_EQ(fresh->getOldValue(), 0.0f);
    fresh->setValue(0.5f);
    EXPECT_TRUE(fresh->isDirty()) << "no flag needed: the value differs";

    fresh->setValue(-1.0f);
    // An explicit dirty flag leaves the old value as it was.
    fresh->setDirty(true);
    EXPECT_EQ(fresh->getOldValue(), 0.0f) << "differs from a value of -1";
    fresh->draw(context);
    // NaN compares unequal even to itself, so a NaN value over a NaN old value still reads as
    // dirty.
    fresh->setValue(std::numeric_limits<float>::quiet_NaN());
    fresh->setOldValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(fresh->isDirty()) << "an unordered comparison counts as a change";
    context->forget();
    fresh->forget();
}

TEST_F(Control, IdleRedrawsAControlWhoseValueWasSetFromOutside) {
    frame->idle();
    const int draws = slider->draws;
    slider->setValue(0.25f);
    // A value set from outside is redrawn on the next idle pass without telling the listener.
    EXPECT_CALL(listener, valueChanged(_, _)).Times(0);
    frame->idle();
    EXPECT_EQ(slider->draws, draws + 1);
}

TEST_F(Control, ControlLeftClickResetsToTheDefaultInsideOneEdit) {
    slider->setValue(0.2f);
    slider->setDefaultValue(0.5f);
    auto* context = frame->createDrawContext();
    // Adding Shift, or using the right button, refuses the reset and leaves the value at 0.2.
    EXPECT_FALSE(slider->resetToDefault(context, kModControl | kModShift | kButtonLeft));
    EXPECT_FALSE(slider->resetToDefault(context, kModControl | kButtonRight));
    EXPECT_FLOAT_EQ(slider->getValue(), 0.2f);

    // The accepted reset is wrapped in begin and end edit with one change at 0.5 between them.
    EXPECT_TRUE(slider->resetToDefault(context, kModControl | kButtonLeft));
    EXPECT_FLOAT_EQ(slider->getValue(), 0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"begin 7", "changed 50", "end 7"}));
    EXPECT_EQ(frame->getFocusView(), slider) << "an edit makes the control the focus view";
    context->forget();
}

TEST_F(Control, AListenerThatTakesAModifierClickEndsThePress) {
    platform::PointerButtons shifted = testing::leftButton();
    shifted.shift = true;
    // The listener returning 1 for the Shift-click takes it, so neither an edit nor a change is
    // logged.
    EXPECT_CALL(listener, modifierClicked(_, slider, kButtonLeft | kModShift)).WillOnce(Return(1));
    window->press({50, 5}, shifted);
    EXPECT_TRUE(log.empty());
}

TEST_F(Control, DoubleClicksUseAtLeastAQuarterSecondAndNeverChainAThird) {
    // The system's double-click time is set to 100 ms, below the quarter-second floor, so 250 ms
    // applies: 1200 doubles with 1000, 1400 starts afresh, 1700 comes 300 ms after it, and 1949
    // comes 249 ms after 1700.
    headless::setDoubleClickTime(100);
    auto* clicked = new Slider(CRect(0, 0, 10, 10), nullptr, 2);
    frame->addView(clicked);
    struct Click {
        std::uint32_t at;
        bool doubled;
    };
    for (const Click click : {Click{1000, false}, Click{1200, true}, Click{1400, false},
                              Click{1700, false}, Click{1949, true}}) {
        headless::setTicks(click.at);
        EXPECT_EQ(clicked->isDoubleClick(), click.doubled) << click.at;
    }

    auto* loose = new Slider(CRect(0, 0, 10, 10), nullptr, 3);
    EXPECT_FALSE(loose->isDoubleClick());
    // A control outside a frame has no clock, so it does not report a double click.
    EXPECT_FALSE(loose->isDoubleClick()) << "without a frame there is no clock";
    loose->forget();
}

TEST_F(Control, DoubleClicksSurviveTheTickCountPassingHalfAndFullRange) {
    auto* clicked = new Slider(CRect(0, 0, 10, 10), nullptr, 2);
    frame->addView(clicked);
    struct Pair {
        std::uint32_t first;
        std::uint32_t second;
        bool doubled;
    };
    // The signed halfway mark (day 25 of uptime), the wrap to 0 (day 49.7), a click at tick 0,
    // and clicks too far apart across the wrap.
    for (const Pair pair : {Pair{0x7fffff00u, 0x80000010u, true}, Pair{0xffffff00u, 0x10u, true},
                            Pair{0u, 100u, true}, Pair{0xffffff00u, 0x200u, false}}) {
        // Each pair's first click must not double, whatever came before; only the last pair is too
        // far apart to double.
        headless::setTicks(pair.first);
        EXPECT_FALSE(clicked->isDoubleClick());
        headless::setTicks(pair.second);
        EXPECT_EQ(clicked->isDoubleClick(), pair.doubled) << pair.first << " " << pair.second;
        // A lone click between long pauses follows each pair, and the next click ten seconds later
        // must not pair with it.
        headless::advanceTicks(10000);
        clicked->isDoubleClick();
        headless::advanceTicks(10000);
        EXPECT_FALSE(clicked->isDoubleClick()) << "the pair leaves nothing armed";
        headless::advanceTicks(10000);
    }
}

TEST_F(Control, AFrameClosedFromInsideTheIdlePassEndsTheEditAndNothingMore) {
    headless::queuePointer(at(20, 5, true));
    headless::queuePointer(at(30, 5, true));
    // The first idle pass, after the press applied h 10, destroys the frame; the edit still ends,
    // and neither queued move reaches the listener.
    EXPECT_CALL(editor, doIdleStuff()).WillOnce(Invoke([this] {
        CFrame* closing = frame;
        frame = nullptr;
        closing->destroy();
    }));
    window->press({10, 5}, testing::leftButton());
    EXPECT_EQ(log, (std::vector<std::string>{"begin 7", "changed 10", "end 7"}))
        << "the closing frame ends the edit; no change reaches a closed editor";
    // Gives the fixture a frame again after the destroyed one.
    frame = new CFrame(CRect(0, 0, 200, 100), &host, &editor);
}

TEST_F(Control, ClampingKeepsTheValueInRange) {
    struct Case {
        float value;
        float clamped;
    };
    // Values above 1 and below 0 go to the bounds; one inside stays as it is.
    for (const Case c : {Case{1.3f, 1.0f}, Case{-0.2f, 0.0f}, Case{0.4f, 0.4f}}) {
        slider->setValue(c.value);
        slider->clampValue();
        EXPECT_FLOAT_EQ(slider->getValue(), c.clamped) << c.value;
    }
    slider->setMax(0.8f);
    slider->setValue(0.9f);
    // setValue stores 0.9 above the new max of 0.8 unchanged; only clampValue enforces the range.
    EXPECT_FLOAT_EQ(slider->getValue(), 0.9f) << "setValue does not clamp";
}

TEST_F(Control, APressIsTrackedUntilTheButtonIsReleased) {
    // The press applies h 10 and each pass applies the position read a pass before, so 20 and 50
    // follow; the repeated 50 brings no change, and the released state at 80 ends the press
    // without applying 80.
    headless::queuePointer(at(20, 5, true));
    headless::queuePointer(at(50, 5, true));
    headless::queuePointer(at(50, 5, true));
    headless::queuePointer(at(80, 5, false));
    // Four queued states mean four polls, each with one idle pass.
    EXPECT_CALL(editor, doIdleStuff()).Times(4);
    window->press({10, 5}, testing::leftButton());

    EXPECT_EQ(log, (std::vector<std::string>{"begin 7", "changed 10", "changed 20", "changed 50",
                                             "end 7"}));
    EXPECT_FLOAT_EQ(slider->getValue(), 0.5f);
    EXPECT_FALSE(slider->isDirty()) << "the idle pass redrew it during the drag";
    // The tick count has advanced, showing the loop waited between polls.
    EXPECT_GT(platform::tickCount(), 0u) << "the loop pauses between polls";
}

TEST_F(Control, TheBackgroundOffsetCanFollowThePosition) {
    auto* placed = new Slider(CRect(30, 40, 50, 60), nullptr, 4);
    // Sets the background offset to the view's top-left corner, here 30,40.
    placed->alignBackOffset();
    EXPECT_EQ(placed->getBackOffset(), CPoint(30, 40));
    EXPECT_TRUE(placed->isTypeOf("CControl"));
    EXPECT_TRUE(placed->isTypeOf("CView"));
    EXPECT_FALSE(placed->isTypeOf("CViewContainer"));
    placed->forget();
}

} // namespace
} // namespace toolkit
