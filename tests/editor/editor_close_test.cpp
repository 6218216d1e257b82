// The window closing while the program-name field is open with something typed in it, in the
// three ways a host closes it: the typed name goes to the program the edit began on, the field
// goes before the window, and the host hears nothing from inside its own close. The valgrind
// run of this group sees any read of what the close has freed.
#include "editor_fixture.h"

#include "toolkit/controls/text_edit.h"

#include <string>

namespace {

using EditorClosing = EditorTest;

enum class Close {
    editorClose,
    effectClose,
    windowFirstThenEditorClose,
    windowFirstThenEffectClose
};

TEST_F(EditorClosing, WithTheNameFieldOpenCommitsTheTypedNameWithoutCallingTheHost) {
    for (const Close how : {Close::editorClose, Close::effectClose,
                            Close::windowFirstThenEditorClose, Close::windowFirstThenEffectClose}) {
        if (!record) {
            record = pluginMain(FakeHost::callback, settings);
        }
        ASSERT_TRUE(open());
        const std::string fourth = effect().program(4).name();
        ASSERT_TRUE(typeIntoNameField(3, "Typed before closing"));
        if (how == Close::windowFirstThenEditorClose || how == Close::windowFirstThenEffectClose) {
            window()->destroyFromOutside();
        }
        const std::size_t callsBefore = host.calls.size();
        if (how == Close::effectClose || how == Close::windowFirstThenEffectClose) {
            dispatch(effClose);
            record = nullptr;
        } else {
            close();
        }
        EXPECT_EQ(host.calls.size(), callsBefore) << static_cast<int>(how);
        EXPECT_EQ(toolkit::headless::shownTextField(), nullptr) << static_cast<int>(how);
        if (record) {
            EXPECT_EQ(effect().program(3).name(), std::string("Typed before closing"));
            EXPECT_EQ(text(effGetProgramName), "Typed before closing");
            EXPECT_EQ(effect().program(4).name(), fourth);
            ASSERT_TRUE(open()) << "the next window shows the name";
            EXPECT_EQ(editor().nameField()->text(), "Typed before closing");
            close();
        }
    }
}

TEST_F(EditorClosing, MidDragTheEditorsCloseEndsTheEditAndTheEffectsCloseCallsNothing) {
    toolkit::headless::setGesturesByEvents(true);
    for (const bool effectClose : {false, true}) {
        if (!record) {
            record = pluginMain(FakeHost::callback, settings);
        }
        ASSERT_TRUE(open());
        toolkit::headless::setPointer(at(85, 200));
        window()->press(CPoint(85, 200), leftButton());
        window()->pointer(CPoint(85, 180), leftButton());
        ASSERT_EQ(callsOf(audioMasterBeginEdit).size(), 1u);
        const std::size_t callsBefore = host.calls.size();
        if (effectClose) {
            dispatch(effClose);
            record = nullptr;
            EXPECT_EQ(host.calls.size(), callsBefore) << "the host is taking the plug-in away";
        } else {
            close();
            ASSERT_EQ(host.calls.size(), callsBefore + 1);
            EXPECT_EQ(host.calls.back().opcode, audioMasterEndEdit);
            host.calls.clear();
        }
    }
}

} // namespace
