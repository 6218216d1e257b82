// The preset bar's button classes in the open window: memory buttons acting at the press, file
// buttons running their operation, the step arrows, and the pointer-over and pressed images
// each shows while the host keeps getting idle time.
#include "editor_fixture.h"

#include "editor/controls/save_load_button.h"
#include "editor/controls/tav_on_off_button.h"
#include "editor/controls/tav_rocker_switch.h"
#include "editor/preset_system_listener.h"

#include <string>

namespace {

using toolkit::CPoint;
using toolkit::CRect;
using EditorButtons = EditorTest;

// The area the recall-A button covers in the window; the presses below land at its centre.
constexpr CRect kRecallARect{327, 278, 339, 292};

// Records each listener call in order, so a test can check which operation ran and how many times.
class RecordingPresetListener : public CPresetSystemListener {
public:
    void valueChanged(toolkit::CDrawContext*, toolkit::CControl*) override { log += "changed "; }
    std::int32_t modifierClicked(toolkit::CDrawContext*, toolkit::CControl*,
                                 std::int32_t) override {
        return 0;
    }
    void loadBank() override { log += "loadBank "; }
    void saveBank() override { log += "saveBank "; }
    void loadPreset() override { log += "loadPreset "; }
    void savePreset() override { log += "savePreset "; }
    void stepProgram(bool up) override { log += up ? "up " : "down "; }
    std::string log;
};

template <typename Control, typename... Arguments>
Control* addTo(toolkit::CFrame* frame, std::int32_t bitmapId, Arguments... arguments) {
    // Calling forget releases the reference that new gave, leaving the strip to the control that
    // was handed it.
    auto* strip = new toolkit::CBitmap(bitmapId);
    auto* control = new Control(arguments..., strip);
    strip->forget();
    // The frame takes over the creator's reference.
    frame->addView(control);
    return control;
}

TEST_F(EditorButtons, AMemoryButtonActsAtThePressAndShowsItsPressedImageWhileHeld) {
    ASSERT_TRUE(open());
    auto* recall = addTo<CTavOnOffButton>(editor().getFrame(), 19991, kRecallARect, &editor(),
                                          CPresetSystemEditor::kRecallATag);
    // Stores the current state, then changes the time parameter, so the recall must bring back the
    // stored value.
    effect().storeMemoA();
    set(kTime, 0.1f);
    bool shownWhileHeld = false;
    // Runs on every host call; the check is made only on idle calls while the button is still
    // held, so it catches the state between press and release.
    host.react = [&](const HostCall& call) {
        if (call.opcode == audioMasterIdle && recall->isPressed()) {
            // The time parameter is back at its stored value, 0.5, while the button is held: the
            // recall happened at the press, not at the release.
            shownWhileHeld = get(kTime) == 0.5f && showsImage(kRecallARect, 19991, 14, 2);
        }
    };
    // A press and release with the pointer staying on the button.
    drag(CPoint(333, 285), {CPoint(333, 285), CPoint(333, 285)});
    host.react = nullptr;
    EXPECT_TRUE(shownWhileHeld);
    EXPECT_FALSE(recall->isPressed());
    // The button's tag is no parameter: no edit reaches the host.
    EXPECT_TRUE(callsOf(audioMasterBeginEdit).empty());

    // Highlight shows image 1 and no highlight shows image 0; each needs an idle call before the
    // window is drawn again.
    recall->setHighlight(true);
    idle();
    EXPECT_TRUE(showsImage(kRecallARect, 19991, 14, 1));
    recall->setHighlight(false);
    idle();
    EXPECT_TRUE(showsImage(kRecallARect, 19991, 14, 0));
}

TEST_F(EditorButtons, AFileButtonRunsItsOperationOnceAndSpringsBack) {
    ASSERT_TRUE(open());
    RecordingPresetListener listener;
    auto* load = addTo<CSaveLoadButton>(editor().getFrame(), 19998, kLoadPresetRect, &listener, 47,
                                        FileOperation::kLoadPreset);
    bool pressedWhileHeld = false;
    host.react = [&](const HostCall& call) {
        // A value of 1 marks the button as held down.
        if (call.opcode == audioMasterIdle && load->getValue() == 1.0f) {
            pressedWhileHeld = showsImage(kLoadPresetRect, 19998, 14, 2);
        }
    };
    drag(CPoint(125, 285), {CPoint(125, 285), CPoint(125, 285)});
    host.react = nullptr;
    // Exactly one call: the operation ran once for one press.
    EXPECT_EQ(listener.log, "loadPreset ");
    EXPECT_TRUE(pressedWhileHeld);
    // After the release the value is back at 0.
    EXPECT_EQ(load->getValue(), 0.0f);
    load->setHighlight(true);
    idle();
    EXPECT_TRUE(showsImage(kLoadPresetRect, 19998, 14, 1));
}

TEST_F(EditorButtons, TheStepArrowsStepAtThePressAndFollowThePointer) {
    ASSERT_TRUE(open());
    auto* rocker = addTo<CTavRockerSwitch>(editor().getFrame(), 19997, kRockerRect, &editor(), 44);
    effect().selectProgram(5);
    // Starting at program 5, a click on the right arrow steps to 6.
    click(CPoint(299, 290));
    EXPECT_EQ(effect().getCurrentProgramIndex(), 6);
    // The middle column belongs to the left arrow.
    click(CPoint(269 + 15, 290));
    // The middle-column click stepped down to 5, and this one to 4.
    click(CPoint(270, 290));
    EXPECT_EQ(effect().getCurrentProgramIndex(), 4);
    effect().selectProgram(32);
    // At the last program, 32, a further step up leaves it at 32.
    click(CPoint(299, 290));
    EXPECT_EQ(effect().getCurrentProgramIndex(), 32);

    rocker->setHover(true, 295, 290);
    EXPECT_EQ(rocker->hoverZone(), 2);
    idle();
    EXPECT_TRUE(showsImage(kRockerRect, 19997, 14, 2));
    // The zone still follows the x position when y is far below the control.
    rocker->setHover(true, 295, 400);
    EXPECT_EQ(rocker->hoverZone(), 2);
    // Leaving the control clears the zone and marks the control to be drawn again.
    rocker->setHover(false, 0, 0);
    EXPECT_EQ(rocker->hoverZone(), 0);
    EXPECT_TRUE(rocker->isDirty());
}

} // namespace
