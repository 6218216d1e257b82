// The user's gestures as the host sees them: edit brackets, automated values quantised to the
// knob's images, resets, wheel, the switch, and the throttled idle pass that runs meanwhile.
#include "editor_fixture.h"

#include "editor/controls/anim_knob3.h"
#include "toolkit/key_code.h"
#include "toolkit/platform/clock.h"

#include <cmath>

namespace {

using toolkit::CPoint;
using EditorGesture = EditorTest;

// The host's view of one gesture: the opcodes in order, and the automated values.
struct Seen {
    std::vector<VstInt32> opcodes;
    std::vector<float> values;
};

// Keeps only begin-edit, automate and end-edit calls for this one parameter index, in the order
// the host received them. The values come from automate calls alone, so values has exactly as many
// entries as there are automate opcodes; calls for other parameters and other opcodes leave no
// trace.
Seen seen(const FakeHost& host, VstInt32 index) {
    Seen result;
    for (const HostCall& call : host.calls) {
        const bool edit = call.opcode == audioMasterBeginEdit ||
                          call.opcode == audioMasterEndEdit || call.opcode == audioMasterAutomate;
        if (edit && call.index == index) {
            result.opcodes.push_back(call.opcode);
            if (call.opcode == audioMasterAutomate) {
                result.values.push_back(call.opt);
            }
        }
    }
    return result;
}

// The drag climbs from v 200 to 150 in four moves and lets go at the last point, so the press
// returns only after the whole gesture has reached the host.
TEST_F(EditorGesture, AKnobDragReachesTheHostInsideOneEditWithQuantisedValues) {
    ASSERT_TRUE(open());
    drag(kTimeKnob, {CPoint(85, 195), CPoint(85, 183), CPoint(85, 170), CPoint(85, 150)});
    const Seen gesture = seen(host, kTime);
    // At least a begin, one automate and an end.
    ASSERT_GE(gesture.opcodes.size(), 3u);
    EXPECT_EQ(gesture.opcodes.front(), audioMasterBeginEdit);
    EXPECT_EQ(gesture.opcodes.back(), audioMasterEndEdit);
    // A single begin means the drag was not split into several edits.
    EXPECT_EQ(std::count(gesture.opcodes.begin(), gesture.opcodes.end(), audioMasterBeginEdit), 1);
    for (float value : gesture.values) {
        // Each value times 20 must be whole, a multiple of 0.05. For example, 0.7 gives 14.
        EXPECT_FLOAT_EQ(value * 20.0f, std::round(value * 20.0f)) << value;
    }
    // 50 pixels up count 100, at 500 per turn.
    EXPECT_FLOAT_EQ(gesture.values.back(), 0.7f);
    // The effect's parameter and the knob control agree with the last value the host heard.
    EXPECT_FLOAT_EQ(get(kTime), 0.7f);
    EXPECT_FLOAT_EQ(editor().knobFor(kTime)->getValue(), 0.7f);
}

// The same drag as a window with pointer events delivers it (X11): the press returns at once and
// each move and the release arrive as events of their own.
class EventGesture : public EditorGesture {
protected:
    // The base fixture's constructor has already reset input when this runs, so event delivery
    // stays on for the whole test. The fixture's destructor resets it again afterwards.
    EventGesture() { toolkit::headless::setGesturesByEvents(true); }

    // The scripted pointer is set before the press, so anything polled during the press reads the
    // button as held at that point.
    void press(CPoint where, toolkit::platform::PointerButtons buttons = leftButton()) {
        toolkit::headless::setPointer(at(where.h, where.v, buttons));
        window()->press(where, buttons);
    }
    // Delivers a pointer event only; the scripted pointer stays where the press left it.
    void move(CPoint where, toolkit::platform::PointerButtons held = leftButton()) {
        window()->pointer(where, held);
    }
    void release(CPoint where) { window()->pointer(where, {}); }
};

TEST_F(EventGesture, ADragCarriedByEventsLooksToTheHostAsAPolledOne) {
    ASSERT_TRUE(open());
    press(kTimeKnob);
    // The press returns to the test with only the begin recorded. The automates and the end come
    // with the later events.
    EXPECT_EQ(seen(host, kTime).opcodes, std::vector<VstInt32>{audioMasterBeginEdit})
        << "the press returns to the host at once, inside the gesture";
    for (const CPoint point :
         {CPoint(85, 195), CPoint(85, 183), CPoint(85, 170), CPoint(85, 150)}) {
        move(point);
        // An idle between moves, as a host would run between events.
        idle();
    }
    release(CPoint(85, 150));
    const Seen byEvents = seen(host, kTime);

    // Clears the calls and puts the value back to 0.5, so the polled drag below starts from the
    // same value. Without that the compared values could not match.
    host.calls.clear();
    set(kTime, 0.5f);
    idle();
    // Polling comes back before the window is reopened, so the drag below takes the polled path.
    toolkit::headless::setGesturesByEvents(false);
    close();
    ASSERT_TRUE(open());
    // Moves the clock well past the earlier press, so this press is not read as a double click,
    // which would reset the knob.
    toolkit::headless::advanceTicks(1000);
    drag(kTimeKnob, {CPoint(85, 195), CPoint(85, 183), CPoint(85, 170), CPoint(85, 150)});
    EXPECT_EQ(byEvents.opcodes, seen(host, kTime).opcodes);
    EXPECT_EQ(byEvents.values, seen(host, kTime).values);
    EXPECT_FLOAT_EQ(byEvents.values.back(), 0.7f);
}

TEST_F(EventGesture, TheMoveThatComesWithTheReleaseCounts) {
    ASSERT_TRUE(open());
    press(kTimeKnob);
    move(CPoint(85, 190));
    // The release lands at 150, not at the last move's 190. Only that final position gives 0.7.
    release(CPoint(85, 150));
    EXPECT_FLOAT_EQ(get(kTime), 0.7f);
    const Seen gesture = seen(host, kTime);
    EXPECT_EQ(gesture.opcodes.back(), audioMasterEndEdit);
    EXPECT_FLOAT_EQ(gesture.values.back(), 0.7f) << "the host hears it inside the edit";
}

TEST_F(EventGesture, AHeldButtonShowsItsPressedImageUntilReleased) {
    ASSERT_TRUE(open());
    const CPoint recallA(333, 285);
    const toolkit::CRect recallARect(327, 278, 339, 292);
    press(recallA);
    idle();
    EXPECT_TRUE(showsImage(recallARect, 19991, 14, 2)) << "pressed while held";
    // A held button counts as a running gesture on the frame until the release arrives.
    EXPECT_TRUE(editor().getFrame()->isGestureRunning());
    release(recallA);
    idle();
    EXPECT_FALSE(showsImage(recallARect, 19991, 14, 2));
    EXPECT_FALSE(editor().getFrame()->isGestureRunning());
}

// After one move the host closes the window. The end must already be recorded when close returns,
// and the reopened frame must hold no leftover gesture.
TEST_F(EventGesture, AHostClosingTheEditorMidDragHearsTheEndBeforeTheCloseReturns) {
    ASSERT_TRUE(open());
    press(kTimeKnob);
    move(CPoint(85, 180));
    close();
    EXPECT_EQ(
        seen(host, kTime).opcodes,
        (std::vector<VstInt32>{audioMasterBeginEdit, audioMasterAutomate, audioMasterEndEdit}));
    ASSERT_TRUE(open());
    EXPECT_FALSE(editor().getFrame()->isGestureRunning());
}

TEST_F(EventGesture, AReleaseTheWindowNeverSawEndsTheGestureAtTheNextIdle) {
    ASSERT_TRUE(open());
    press(kTimeKnob);
    move(CPoint(85, 180));
    idle();
    EXPECT_TRUE(editor().getFrame()->isGestureRunning()) << "held: the gesture goes on";
    // The button goes up in the scripted pointer with no event sent. Only the idle's polling can
    // notice it.
    toolkit::headless::setPointer(at(85, 180, {}));
    idle();
    EXPECT_FALSE(editor().getFrame()->isGestureRunning());
    EXPECT_EQ(seen(host, kTime).opcodes.back(), audioMasterEndEdit);
}

TEST_F(EventGesture, OnlyOneGestureRunsAtATime) {
    ASSERT_TRUE(open());
    const float output = get(kOutput);
    press(kTimeKnob);
    toolkit::platform::PointerButtons right;
    right.right = true;
    // Another knob, a right-click (which would open a menu) and the wheel, all mid-drag.
    window()->press(CPoint(315, 200), leftButton());
    window()->press(CPoint(200, 200), right);
    // Puts the pointer over the output knob so the wheel would find it if wheeling were not
    // blocked mid-drag.
    toolkit::headless::setPointer(at(315, 200, leftButton()));
    window()->wheel(CPoint(315, 200), 1.0f);
    move(CPoint(85, 180));
    release(CPoint(85, 180));
    EXPECT_EQ(callsOf(audioMasterBeginEdit).size(), 1u);
    EXPECT_EQ(callsOf(audioMasterEndEdit).size(), 1u);
    EXPECT_FLOAT_EQ(get(kOutput), output);
    // Afterwards the wheel works again.
    toolkit::headless::setPointer(at(315, 200, {}));
    // Once the drag has ended, the same wheel is handled and changes the output.
    EXPECT_TRUE(window()->wheel(CPoint(315, 200), 1.0f));
    EXPECT_NE(get(kOutput), output);
}

TEST_F(EditorGesture, APressFromInsideAPolledGestureStartsNothing) {
    ASSERT_TRUE(open());
    bool pressed = false;
    host.react = [&](const HostCall& call) {
        if (call.opcode == audioMasterIdle && !pressed) {
            pressed = true;
            window()->press(CPoint(315, 200), leftButton());
            window()->wheel(CPoint(315, 200), 1.0f);
        }
    };
    const float output = get(kOutput);
    // Moves the clock far enough that the throttled idle pass inside the polled drag can call the
    // host's idle. That call is where the reaction below presses.
    toolkit::headless::advanceTicks(1000);
    drag(kTimeKnob, {CPoint(85, 190), CPoint(85, 180), CPoint(85, 170)});
    // Proves the reaction ran, so the single begin below is not met by default.
    EXPECT_TRUE(pressed);
    EXPECT_EQ(callsOf(audioMasterBeginEdit).size(), 1u);
    EXPECT_FLOAT_EQ(get(kOutput), output);
}

TEST_F(EditorGesture, AKnobWritesOnlyNewValues) {
    ASSERT_TRUE(open());
    // Off the knob's steps, as automation may leave it: a click must not round it.
    set(kTime, 0.53f);
    idle();
    click(kTimeKnob);
    EXPECT_TRUE(callsOf(audioMasterAutomate).empty());
    EXPECT_FLOAT_EQ(get(kTime), 0.53f);
    // Many small moves inside one step, then across two: each value reaches the host once.
    toolkit::headless::advanceTicks(1000);
    drag(kTimeKnob, {CPoint(85, 199), CPoint(85, 198), CPoint(85, 198), CPoint(85, 197),
                     CPoint(85, 190), CPoint(85, 189), CPoint(85, 180)});
    const std::vector<float> values = seen(host, kTime).values;
    ASSERT_FALSE(values.empty());
    // adjacent_find returns end only when no two neighbouring values are equal.
    EXPECT_EQ(std::adjacent_find(values.begin(), values.end()), values.end())
        << "a value sent twice in a row";
}

TEST_F(EditorGesture, TheDragScaleAndShiftSetTheTravel) {
    struct Case {
        CPoint to;
        bool shift;
        float expected;
    };
    ASSERT_TRUE(open());
    // All cases start from 0.5. 100 pixels up give 0.9; with Shift the same 100 give only 0.6, at
    // 2000 per turn instead of 500. 100 pixels right give 0.7, and 100 down give 0.1.
    for (const Case c : {Case{{85, 100}, false, 0.9f}, Case{{85, 100}, true, 0.6f},
                         Case{{185, 200}, false, 0.7f}, Case{{85, 300}, false, 0.1f}}) {
        set(kTime, 0.5f);
        idle();
        // Far apart from the previous drag: no double click.
        toolkit::headless::advanceTicks(1000);
        toolkit::platform::PointerButtons buttons = leftButton();
        buttons.shift = c.shift;
        // A midpoint first, then the target, so every drag has two moves before the release.
        drag(kTimeKnob, {CPoint((kTimeKnob.h + c.to.h) / 2, (kTimeKnob.v + c.to.v) / 2), c.to},
             buttons);
        EXPECT_NEAR(get(kTime), c.expected, 1e-6f) << c.to.h << "," << c.to.v << " " << c.shift;
    }
}

TEST_F(EditorGesture, ShiftPressedInTheMiddleOfADragKeepsTheValueAndRefinesTheStep) {
    ASSERT_TRUE(open());
    toolkit::platform::PointerButtons shifted = leftButton();
    shifted.shift = true;
    // Shift first appears at the same point, 85,150, so the value holds at 0.7. The 50 further
    // pixels then count at the finer rate: 0.7 + 100/2000 = 0.75.
    for (const PointerState& state : {at(85, 150), at(85, 150, shifted), at(85, 100, shifted),
                                      at(85, 100, shifted), at(85, 100, {})}) {
        toolkit::headless::queuePointer(state);
    }
    window()->press(kTimeKnob, leftButton());
    // 50 pixels up at 500 per turn, then 50 more at 2000 per turn.
    EXPECT_NEAR(get(kTime), 0.75f, 1e-6f);
}

TEST_F(EditorGesture, ControlClickAndDoubleClickResetToTheDefault) {
    ASSERT_TRUE(open());
    toolkit::platform::PointerButtons controlClick = leftButton();
    controlClick.control = true;
    set(kCompression, 0.9f);
    click(CPoint(200, 200), controlClick);
    EXPECT_FLOAT_EQ(get(kCompression), 0.5f);
    EXPECT_EQ(
        seen(host, kCompression).opcodes,
        (std::vector<VstInt32>{audioMasterBeginEdit, audioMasterAutomate, audioMasterEndEdit}));

    // Control with Shift is a drag, here one that does not move.
    set(kCompression, 0.9f);
    // The idle carries 0.9 to the control, so the press starts from the value that was set.
    idle();
    toolkit::platform::PointerButtons controlShift = controlClick;
    controlShift.shift = true;
    click(CPoint(200, 200), controlShift);
    EXPECT_FLOAT_EQ(get(kCompression), 0.9f);

    set(kOutput, 0.5f);
    idle();
    click(CPoint(315, 200));
    EXPECT_FLOAT_EQ(get(kOutput), 0.5f);
    // No ticks pass between these two clicks, so the second is a double click and resets the
    // output to 0.0. The first one alone leaves 0.5.
    click(CPoint(315, 200));
    EXPECT_FLOAT_EQ(get(kOutput), 0.0f);
}

TEST_F(EditorGesture, TheWheelStepsTheKnobUnderThePointerAsOneEdit) {
    ASSERT_TRUE(open());
    toolkit::headless::setPointer(at(kTimeKnob.h, kTimeKnob.v, {}));
    // With no button held and the pointer over the time knob, one wheel unit moves it from 0.5 to
    // 0.6 inside its own begin and end.
    EXPECT_TRUE(editor().onWheel(1.0f));
    EXPECT_FLOAT_EQ(get(kTime), 0.6f);
    EXPECT_EQ(
        seen(host, kTime).opcodes,
        (std::vector<VstInt32>{audioMasterBeginEdit, audioMasterAutomate, audioMasterEndEdit}));
}

TEST_F(EditorGesture, ArrowKeysFromTheHostStepTheLastTouchedKnob) {
    ASSERT_TRUE(open());
    // Before any knob has been touched the arrow key is not handled and returns 0. After the
    // click, the same key steps time from 0.5 to 0.6.
    EXPECT_EQ(dispatch(effEditKeyDown, 0, toolkit::kVirtualKeyUp), 0);
    click(kTimeKnob);
    EXPECT_EQ(dispatch(effEditKeyDown, 0, toolkit::kVirtualKeyUp), 1);
    EXPECT_FLOAT_EQ(get(kTime), 0.6f);
    EXPECT_EQ(dispatch(effEditKeyDown, 'a'), 0);
}

TEST_F(EditorGesture, TheSwitchSelectsTheModeUnderThePointer) {
    ASSERT_TRUE(open());
    struct Case {
        std::int32_t x;
        float parameter;
    };
    // Along v 85 the right end selects 0.0, the middle 0.5 and the left end 1.0.
    for (const Case c : {Case{350, 0.0f}, Case{315, 0.5f}, Case{270, 1.0f}}) {
        click(CPoint(c.x, 85));
        EXPECT_FLOAT_EQ(get(kProcess), c.parameter) << c.x;
    }
}

TEST_F(EditorGesture, ControlsWithoutAParameterSendNoEditsToTheHost) {
    ASSERT_TRUE(open());
    editor().beginEdit(13);
    editor().endEdit(53);
    editor().beginEdit(-1);
    editor().beginEdit(kOutput);
    // Of indexes 13, 53 and -1 and kOutput, only kOutput reaches the host. No end is sent, since
    // endEdit was called only with 53.
    EXPECT_EQ(callsOf(audioMasterBeginEdit).size(), 1u);
    EXPECT_TRUE(callsOf(audioMasterEndEdit).empty());
}

TEST_F(EditorGesture, TheIdlePassIsThrottled) {
    ASSERT_TRUE(open());
    struct Step {
        std::uint32_t at;
        bool fullPass;
        std::uint32_t clockAfter;
    };
    // From a full pass at 1000: 10 ms later only a pause; 60 ms later a pause and a pass; 100 ms
    // or more later a pass at once. The same across the clock's wrap-around, which the clock
    // reaches in steps of less than half its range.
    const std::uint32_t late = 0xFFFFFF00u;
    // late + 300 wraps to 44. Unsigned subtraction still gives 44 - late = 300, so a full pass is
    // due there.
    const std::uint32_t wrapped = late + 300;
    for (const Step s :
         {Step{1000, true, 1000}, Step{1010, false, 1014}, Step{1060, true, 1064},
          Step{1170, true, 1170}, Step{0x80000000u, true, 0x80000000u}, Step{late, true, late},
          Step{wrapped, true, wrapped}, Step{wrapped + 10, false, wrapped + 14},
          Step{wrapped + 60, true, wrapped + 64}}) {
        toolkit::headless::setTicks(s.at);
        const std::size_t before = callsOf(audioMasterIdle).size();
        // Called directly, not through effEditIdle, so only the throttle decides the outcome.
        editor().doIdleStuff();
        EXPECT_EQ(callsOf(audioMasterIdle).size() - before, s.fullPass ? 1u : 0u) << s.at;
        // A clock four ticks past the step's time shows the pause was taken on the virtual clock,
        // either alone or before a pass.
        EXPECT_EQ(toolkit::platform::tickCount(), s.clockAfter) << s.at;
    }
}

TEST_F(EditorGesture, AnIdleCallFromInsideTheHostsIdleDrawsNothing) {
    ASSERT_TRUE(open());
    bool stillDirty = false;
    bool nested = false;
    host.react = [&](const HostCall& call) {
        // The guard keeps the nested dispatch's own host idle call from nesting again.
        if (call.opcode == audioMasterIdle && !nested) {
            nested = true;
            editor().getFrame()->setDirty(true);
            dispatch(effEditIdle);
            // The frame was marked dirty just before the nested idle. It still being dirty shows
            // the nested call drew nothing.
            stillDirty = editor().getFrame()->isDirty();
        }
    };
    editor().doIdleStuff();
    EXPECT_TRUE(stillDirty);
}

} // namespace
