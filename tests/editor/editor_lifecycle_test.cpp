// The editor's life as a host leads it through the dispatcher: the rectangle before any open,
// open, idle and close in cycles, and the hosts that close at awkward moments.
#include "editor_fixture.h"

#include "editor/controls/anim_knob3.h"

namespace {

using EditorLifecycle = EditorTest;

TEST_F(EditorLifecycle, TheRectangleIsThereBeforeAnyOpen) {
    EXPECT_EQ(record->flags, 0x1011);
    ERect* rect = nullptr;
    ASSERT_EQ(dispatch(effEditGetRect, 0, 0, &rect), 1);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->top, 0);
    EXPECT_EQ(rect->left, 0);
    EXPECT_EQ(rect->bottom, 309);
    EXPECT_EQ(rect->right, 400);
}

TEST_F(EditorLifecycle, OpenIdleCloseCyclesBuildFreshControlsEachTime) {
    EXPECT_EQ(dispatch(effEditOpen, 0, 0, nullptr), 0);
    EXPECT_EQ(editor().getFrame(), nullptr);
    for (int cycle = 0; cycle < 3; ++cycle) {
        ASSERT_TRUE(open());
        EXPECT_TRUE(editor().isOpen());
        for (int index : {kRatio, kTime, kCompression, kOutput}) {
            EXPECT_NE(editor().knobFor(index), nullptr);
        }
        EXPECT_NE(editor().processSwitch(), nullptr);
        EXPECT_NE(editor().meter(), nullptr);
        EXPECT_NE(editor().aboutScreen(), nullptr);
        idle();
        close();
        EXPECT_FALSE(editor().isOpen());
        EXPECT_EQ(editor().meter(), nullptr);
        close();
    }
    VstKeyCode key{};
    EXPECT_FALSE(editor().onKeyDown(key));
    EXPECT_FALSE(editor().onWheel(1.0f));
    idle();
}

TEST_F(EditorLifecycle, OpeningWhileOpenReplacesTheWindow) {
    ASSERT_TRUE(open());
    CAnimKnob3* first = editor().knobFor(kTime);
    first->remember();
    ASSERT_TRUE(open());
    EXPECT_EQ(first->getFrame(), nullptr);
    EXPECT_NE(editor().knobFor(kTime), nullptr);
    first->forget();
}

TEST_F(EditorLifecycle, EveryOpenSetsTheLinearKnobMode) {
    EXPECT_EQ(dispatch(effSetEditKnobMode, 0, 1), 1);
    EXPECT_EQ(AEffGUIEditor::knobMode, 1);
    ASSERT_TRUE(open());
    EXPECT_EQ(AEffGUIEditor::knobMode, 2);
}

TEST_F(EditorLifecycle, AHostEndingTheEffectWithTheWindowOpenLeavesNothingBehind) {
    ASSERT_TRUE(open());
    idle();
    // The fixture's effClose comes without effEditClose; the sanitizers see what is left.
}

TEST_F(EditorLifecycle, AHostClosingTheWindowFromItsIdleDuringADragEndsTheGestureSafely) {
    ASSERT_TRUE(open());
    closeOnHostCall(audioMasterIdle);
    drag(CPoint(85, 85), {CPoint(85, 80), CPoint(85, 70), CPoint(85, 60)});
    EXPECT_FALSE(editor().isOpen());
    EXPECT_EQ(callsOf(audioMasterBeginEdit).size(), 1u);
    // The host hears the end of the gesture before the close returns, and only once.
    EXPECT_EQ(callsOf(audioMasterEndEdit).size(), 1u);
    ASSERT_TRUE(open());
}

TEST_F(EditorLifecycle, AHostClosingTheWindowWhenItHearsOfAResetIsSafe) {
    ASSERT_TRUE(open());
    closeOnHostCall(audioMasterAutomate);
    toolkit::platform::PointerButtons controlClick = leftButton();
    controlClick.control = true;
    set(kTime, 0.9f);
    click(CPoint(85, 200), controlClick);
    EXPECT_FALSE(editor().isOpen());
    EXPECT_FLOAT_EQ(get(kTime), 0.5f);
}

} // namespace
