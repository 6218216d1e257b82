// The text edit: a field laid over the control, committed with Return or by the focus moving
// on, abandoned with Escape, and the edit's signals around it.
#include "toolkit/controls/text_edit.h"
#include "toolkit/draw_context.h"

#include "control_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

namespace toolkit {
namespace {

using ::testing::_;
using ::testing::Invoke;

// Each test gets an edit with tag 43 holding "Init", a view to its right that takes presses
// elsewhere, and a first paint.
class TextEdit : public testing::ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        edit = new CTextEdit(CRect(20, 30, 120, 46), &listener, 43, "Init");
        frame->addView(edit);
        other = add(CRect(150, 0, 200, 100), kColorRed, "other");
        // Every value change logs the edit's text as it stands when the listener hears it.
        ON_CALL(listener, valueChanged(_, _))
            .WillByDefault(Invoke([this](CDrawContext*, CControl* control) {
                log.push_back("changed " + static_cast<CTextEdit*>(control)->text());
            }));
        window->paint(CRect(0, 0, 200, 100));
    }
    // Presses inside the edit and returns the field it opened, or null when the press opened none.
    headless::ScriptedTextField* startEditing() {
        window->press({30, 35}, testing::leftButton());
        return headless::shownTextField();
    }

    CTextEdit* edit = nullptr;
    testing::RecordingView* other = nullptr;
};

TEST_F(TextEdit, AClickLaysAFieldOverTheControlWithTheWholeTextSelected) {
    // The field must carry these choices: the small font arrives as size 11, normal weight and the
    // variable Swiss family.
    edit->setFont(kFontSmall);
    edit->setHorizontalAlign(kAlignRight);
    headless::ScriptedTextField* field = startEditing();
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(edit->isEditing());
    EXPECT_EQ(frame->getFocusView(), edit);
    // The field covers exactly the control's rectangle.
    EXPECT_EQ(field->rect(), CRect(20, 30, 120, 46));
    EXPECT_EQ(field->text(), "Init");
    EXPECT_EQ(field->look().align, kAlignRight);
    EXPECT_EQ(field->look().font.size, 11);
    EXPECT_EQ(field->look().font.weight, kFontWeightNormal);
    EXPECT_EQ(field->look().font.pitchAndFamily, kVariableSwissFamily);
    EXPECT_EQ(log, (std::vector<std::string>{"begin 43"}));
    field->type("Bass");
    field->type(" lead");
    EXPECT_EQ(field->text(), "Bass lead") << "typing replaces the selection, then appends";
}

TEST_F(TextEdit, ReturnCommitsOnceAndSignalsTheEndOfTheEditTwice) {
    // Return closes the field, clears the focus and commits; the end is signalled twice before the
    // single change.
    headless::ScriptedTextField* field = startEditing();
    field->type("Warm vocal");
    field->pressReturn();
    EXPECT_EQ(headless::shownTextField(), nullptr);
    EXPECT_FALSE(edit->isEditing());
    EXPECT_TRUE(edit->wasReturnPressed());
    EXPECT_EQ(edit->text(), "Warm vocal");
    EXPECT_EQ(frame->getFocusView(), nullptr);
    EXPECT_EQ(log,
              (std::vector<std::string>{"begin 43", "end 43", "end 43", "changed Warm vocal"}));
    // The control is left dirty so its own drawing replaces the field's area.
    EXPECT_TRUE(edit->isDirty()) << "redrawn now that the field is gone";
}

TEST_F(TextEdit, APressElsewhereCommitsWhatWasTypedAndNothingTypedChangesNothing) {
    startEditing()->type("Drums");
    // The commit, with a single end, comes before the other view hears its press.
    window->press({160, 50}, testing::leftButton());
    EXPECT_EQ(edit->text(), "Drums");
    EXPECT_EQ(log,
              (std::vector<std::string>{"begin 43", "end 43", "changed Drums", "other press"}));
    EXPECT_FALSE(edit->wasReturnPressed());

    log.clear();
    // The field opens holding "Drums"; with nothing typed the press ends the edit without a
    // change.
    startEditing();
    window->press({160, 50}, testing::leftButton());
    EXPECT_EQ(log, (std::vector<std::string>{"begin 43", "end 43", "other press"}));
}

TEST_F(TextEdit, LosingTheKeyboardFocusCommitsAndEscapeAbandons) {
    startEditing()->type("Keys");
    // Losing the keyboard focus commits like Return.
    headless::shownTextField()->loseKeyboardFocus();
    EXPECT_EQ(edit->text(), "Keys");
    EXPECT_FALSE(edit->isEditing());

    log.clear();
    startEditing()->type("Typo");
    // Escape keeps the committed "Keys" and logs no change, but the end is still signalled twice.
    headless::shownTextField()->pressEscape();
    EXPECT_EQ(edit->text(), "Keys");
    EXPECT_FALSE(edit->isEditing());
    EXPECT_EQ(frame->getFocusView(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"begin 43", "end 43", "end 43"}));
}

TEST_F(TextEdit, TheFieldAndTheStoredTextHoldAtMost255Bytes) {
    // 300 bytes typed: the field keeps the first 255, and the committed text keeps them too.
    const std::string tooLong(300, 'x');
    startEditing()->type(tooLong);
    EXPECT_EQ(headless::shownTextField()->text().size(), 255u);
    headless::shownTextField()->pressReturn();
    EXPECT_EQ(edit->text().size(), 255u);

    // setText cuts to the same 255 bytes.
    edit->setText(tooLong.c_str());
    EXPECT_EQ(edit->text(), std::string(255, 'x'));
    std::array<char, 8> small{};
    // An 8-byte buffer gets 7 characters and the closing zero.
    edit->getText(small);
    EXPECT_STREQ(small.data(), "xxxxxxx") << "cut to the caller's buffer";
    edit->setText(nullptr);
    EXPECT_EQ(edit->text(), "");
}

TEST_F(TextEdit, ADoubleClickStyleEditsOnlyOnTheSecondClick) {
    edit->setStyle(kStyleDoubleClickEdit);
    // The first click at tick 1000 opens no field; the second, 200 ticks later, does.
    headless::setTicks(1000);
    EXPECT_EQ(startEditing(), nullptr);
    headless::setTicks(1200);
    EXPECT_NE(startEditing(), nullptr);
}

TEST_F(TextEdit, AListenerMayCloseTheWindowFromInsideTheCommit) {
    // The listener deletes the frame during the commit; clearing frame stops the fixture from
    // deleting it a second time, and the field must be gone afterwards.
    EXPECT_CALL(listener, valueChanged(_, edit)).WillOnce(Invoke([this](CDrawContext*, CControl*) {
        delete frame;
        frame = nullptr;
    }));
    startEditing()->type("Gone");
    headless::shownTextField()->pressReturn();
    EXPECT_EQ(headless::shownTextField(), nullptr);
}

TEST_F(TextEdit, ClosingTheWindowMidEditCommitsTheTypedText) {
    startEditing()->type("Last words");
    // Deleting the frame while a field is open closes the field and commits what was typed.
    delete frame;
    frame = nullptr;
    EXPECT_EQ(headless::shownTextField(), nullptr);
    EXPECT_THAT(log, ::testing::Contains("changed Last words"));
}

TEST_F(TextEdit, HooksShapeTheShownTextAndAFormattedValueBecomesTheText) {
    // The value 440 through this hook becomes the text "440 Hz" when drawn.
    edit->setValueToString([](float value, std::span<char> text) {
        std::snprintf(text.data(), text.size(), "%d Hz", static_cast<int>(value));
    });
    edit->setValue(440.0f);
    CDrawContext* context = frame->createDrawContext();
    edit->draw(context);
    EXPECT_EQ(edit->text(), "440 Hz");
    // A display hook changes only what is drawn: the text stays "Name", and the draw clears the
    // dirty flag.
    edit->setTextToDisplay([](const char* text, std::span<char> display) {
        std::snprintf(display.data(), display.size(), "[%s]", text);
    });
    edit->setText("Name");
    edit->draw(context);
    EXPECT_EQ(edit->text(), "Name") << "a text hook leaves the text alone";
    EXPECT_FALSE(edit->isDirty());
    // The context was made by the frame and is released with forget.
    context->forget();
}

} // namespace
} // namespace toolkit
