// The preset bar in the open window, driven as a user and a host drive it: the program menu with
// any names in it, the step arrows, the name field and the host's renames, the pointer-over
// images.
#include "editor_fixture.h"

#include "editor/controls/tav_rocker_switch.h"
#include "toolkit/controls/option_menu.h"
#include "toolkit/controls/text_edit.h"

#include <functional>
#include <string>

namespace {

using toolkit::CPoint;
using toolkit::CRect;
using toolkit::platform::MenuItem;
using PresetBar = EditorTest;

// Positions in editor pixels of the program menu and the left and right step arrows.
constexpr CPoint kMenu{259, 292};
constexpr CPoint kLeftArrow{274, 292};
constexpr CPoint kRightArrow{295, 292};

std::string fieldText(toolkit::CTextEdit* field) {
    return field->text();
}

// The buffer is zeroed so that an entry that writes nothing reads as an empty string.
std::string entryText(toolkit::COptionMenu* menu, int entry) {
    char text[256] = {};
    menu->getEntry(entry, text);
    return text;
}

class PresetBarNames : public PresetBar {
protected:
    // The names a user, a host or a bank from another system may give: menu syntax, the
    // longest name, bytes above 127.
    void nameHostilely() {
        // Seven names for programs 1 to 7, offset by one because program 0 is the working program.
        // One of them is exactly 24 characters, the length names are cut to.
        const char* names[] = {"-",  "-Tx", "A&B", "123456789012345678901234", "\xC4rger \x81\xFF",
                               "-M", "&"};
        for (std::size_t i = 0; i < std::size(names); ++i) {
            effect().program(static_cast<int>(i) + 1).setName(names[i]);
        }
    }

    // Chooses the menu's item at index with a click on the menu.
    void choose(std::size_t index) {
        // Index 1, the separator, and indexes past the end, such as 99, leave the program
        // unchanged, as the tests below rely on.
        toolkit::headless::scriptNextMenu({{index}, {}});
        click(kMenu);
    }

    // The given program must be current, every parameter must equal its stored value, and the name
    // field and menu entry 0 must both show its name.
    void expectProgramCurrent(int program) {
        EXPECT_EQ(effect().getCurrentProgramIndex(), program);
        for (int i = 0; i < kNumParams; ++i) {
            EXPECT_EQ(get(i), effect().program(program).getParameter(i)) << program << " " << i;
        }
        EXPECT_EQ(fieldText(editor().nameField()), effect().program(program).name());
        EXPECT_EQ(entryText(editor().programMenu(), 0), effect().program(program).name());
    }
};

TEST_F(PresetBarNames, TheMenuListsEveryProgramLiterallyInTwoColumnsAfterTheWorkingProgram) {
    // The window is closed before the hostile renames so that the reopened window builds its menu
    // from them.
    for (const bool hostile : {false, true}) {
        if (hostile) {
            close();
            nameHostilely();
        }
        ASSERT_TRUE(open());
        toolkit::headless::forgetShownMenu();
        // Index 99 is past the end, so the menu is shown and dismissed without changing anything.
        choose(99);
        ASSERT_TRUE(toolkit::headless::lastShownMenu());
        const std::vector<MenuItem>& items = toolkit::headless::lastShownMenu()->items;
        // 34 items: the working program, the separator, and programs 1 to 32 at items 2 to 33.
        // Column breaks come at items 16 and 32. Only item 0 is checked.
        ASSERT_EQ(items.size(), 34u);
        EXPECT_EQ(items[1].kind, MenuItem::Kind::separator);
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].columnBreak, i == 16 || i == 32) << i;
            if (i != 1) {
                const int program = i == 0 ? 0 : static_cast<int>(i) - 1;
                EXPECT_EQ(items[i].kind, MenuItem::Kind::command) << i;
                EXPECT_TRUE(items[i].literal) << i;
                EXPECT_EQ(items[i].text, effect().program(program).name()) << i;
                EXPECT_EQ(items[i].checked, i == 0) << i;
            }
        }
    }
}

TEST_F(PresetBarNames, ChoosingAnEntrySelectsTheProgramInItsPlaceWhateverTheNames) {
    nameHostilely();
    ASSERT_TRUE(open());
    // Each entry i ≥ 2 selects program i − 1, and entry 0 selects program 0. The last one, 20,
    // leaves program 19 current, which the dismissed cases below expect.
    for (const std::size_t entry : {2u, 3u, 4u, 5u, 6u, 7u, 8u, 33u, 0u, 20u}) {
        choose(entry);
        const int program = entry == 0 ? 0 : static_cast<int>(entry) - 1;
        expectProgramCurrent(program);
        EXPECT_EQ(editor().programMenu()->getCurrent(), static_cast<std::int32_t>(entry));
    }
    // Dismissed, or the separator: nothing changes.
    for (const std::size_t entry : {1u, 99u}) {
        choose(entry);
        expectProgramCurrent(19);
    }
}

// Left at program 0 stays at 0. Two rights reach 2, shown at menu entry 3. After reaching 2, forty
// more rights stop at 32, shown at entry 33.
TEST_F(PresetBarNames, TheArrowsStepThroughTheProgramsAndStopAtBothEnds) {
    ASSERT_TRUE(open());
    click(kLeftArrow);
    expectProgramCurrent(0);
    click(kRightArrow);
    click(kRightArrow);
    expectProgramCurrent(2);
    EXPECT_EQ(editor().programMenu()->getCurrent(), 3);
    click(kLeftArrow);
    expectProgramCurrent(1);
    editor().stepProgram(true);
    for (int i = 0; i < 40; ++i) {
        click(kRightArrow);
    }
    expectProgramCurrent(32);
    EXPECT_EQ(editor().programMenu()->getCurrent(), 33);
}

// The typed 29 characters are cut to their first 24. The rename reaches program 1, the working
// program 0, menu entries 0 and 2, and the host's name query. The host is also asked to update its
// display.
TEST_F(PresetBarNames, TypingANameRenamesTheCurrentProgramToItsFirst24Characters) {
    ASSERT_TRUE(open());
    click(kRightArrow);
    click(kNameField);
    toolkit::headless::ScriptedTextField* field = toolkit::headless::shownTextField();
    ASSERT_NE(field, nullptr);
    field->type("A name of thirty characters..");
    field->pressReturn();
    const std::string cut = "A name of thirty charact";
    EXPECT_EQ(effect().program(1).name(), cut);
    EXPECT_EQ(effect().program(0).name(), cut);
    EXPECT_EQ(fieldText(editor().nameField()), cut);
    EXPECT_EQ(entryText(editor().programMenu(), 0), cut);
    EXPECT_EQ(entryText(editor().programMenu(), 2), cut);
    EXPECT_EQ(text(effGetProgramName), cut);
    EXPECT_FALSE(callsOf(audioMasterUpdateDisplay).empty());
}

// Two steps make program 2 current. The host's 33-character name is cut to 24 and shows at entries
// 0 and 3, while entry 2 keeps program 1's name.
TEST_F(PresetBarNames, TheHostsRenameShowsInTheFieldAndTheMenu) {
    ASSERT_TRUE(open());
    editor().stepProgram(true);
    editor().stepProgram(true);
    char name[] = "Renamed by the host, far too long";
    dispatch(effSetProgramName, 0, 0, name);
    const std::string cut = "Renamed by the host, far";
    EXPECT_EQ(effect().program(2).name(), cut);
    EXPECT_EQ(fieldText(editor().nameField()), cut);
    EXPECT_EQ(entryText(editor().programMenu(), 0), cut);
    EXPECT_EQ(entryText(editor().programMenu(), 3), cut);
    EXPECT_EQ(entryText(editor().programMenu(), 2), effect().program(1).name());
}

TEST_F(PresetBarNames, AProgramChangeFirstCommitsTheOpenEditToTheProgramItWasTypedFor) {
    struct Change {
        const char* how;
        std::function<void()> change;
        int programAfter;
    };
    // From program 1: menu entry 5 gives program 4, the arrow and the rocker call give 2, the menu
    // call gives 7, and the host's effSetProgram call with value 0 leaves program 1 current.
    const Change changes[] = {
        {"menu", [this] { choose(5); }, 4},
        {"arrow", [this] { click(kRightArrow); }, 2},
        {"rocker's listener call", [this] { editor().stepProgram(true); }, 2},
        {"menu's listener call", [this] { editor().chooseProgram(7, effect().program(7).name()); },
         7},
        {"host", [this] { dispatch(effSetProgram, 0, 0); }, 1},
    };
    // Each case closes the window and restores the factory programs, so the next case starts from
    // the same names.
    for (const Change& c : changes) {
        ASSERT_TRUE(open());
        const std::string untouched =
            effect().program(c.programAfter == 1 ? 2 : c.programAfter).name();
        ASSERT_TRUE(typeIntoNameField(1, "Typed")) << c.how;
        c.change();
        EXPECT_EQ(toolkit::headless::shownTextField(), nullptr) << c.how;
        EXPECT_EQ(effect().program(1).name(), std::string("Typed")) << c.how;
        EXPECT_EQ(effect().getCurrentProgramIndex(), c.programAfter) << c.how;
        if (c.programAfter != 1) {
            EXPECT_EQ(effect().program(c.programAfter).name(), untouched) << c.how;
        }
        EXPECT_STREQ(effect().program(0).name(), effect().program(c.programAfter).name()) << c.how;
        EXPECT_EQ(fieldText(editor().nameField()), effect().program(c.programAfter).name())
            << c.how;
        close();
        effect().initFactoryPrograms();
    }
}

TEST_F(PresetBarNames, AnEditEndingAfterAnUnseenProgramChangeRenamesTheProgramItBeganOn) {
    ASSERT_TRUE(open());
    const std::string second = effect().program(2).name();
    ASSERT_TRUE(typeIntoNameField(1, "Typed"));
    // A change that does not pass through the editor, as a preset file dropped on the window.
    effect().selectProgram(2);
    toolkit::headless::shownTextField()->loseKeyboardFocus();
    EXPECT_EQ(effect().program(1).name(), std::string("Typed"));
    EXPECT_EQ(effect().program(2).name(), second);
    EXPECT_EQ(effect().program(0).name(), second);
    EXPECT_EQ(entryText(editor().programMenu(), 2), std::string("Typed"));
    EXPECT_EQ(fieldText(editor().nameField()), second);
}

TEST_F(PresetBarNames, NamesWithBytesAbove127ShowAndEditWithoutDisturbingTheRestOfTheWindow) {
    ASSERT_TRUE(open());
    const CRect field(138, 285, 251, 299);
    // Every pixel outside the name field. It must be unchanged by the rename, and it must change
    // after the knob's value does.
    const auto outsideField = [&] {
        std::vector<toolkit::CColor> pixels;
        for (std::int32_t y = 0; y < 309; ++y) {
            for (std::int32_t x = 0; x < 400; ++x) {
                if (!field.pointInside(CPoint(x, y))) {
                    pixels.push_back(window()->pixel(CPoint(x, y)));
                }
            }
        }
        return pixels;
    };
    const std::vector<toolkit::CColor> before = outsideField();
    // Undefined in Windows-1252, then letters, then the last byte.
    char name[] = "\x80\x81\x8D\x90\x9D \xC4\xD6\xDC\xE9\xFF";
    dispatch(effSetProgramName, 0, 0, name);
    window()->paint(CRect(0, 0, 400, 309));
    EXPECT_EQ(fieldText(editor().nameField()), name);
    EXPECT_TRUE(outsideField() == before);
    // The text's dark pixels inside the field's frame.
    std::size_t textPixels = 0;
    // Two pixels inset from the field's frame, pixels with red below 128 count as text. More than
    // 20 shows the name was drawn.
    for (std::int32_t y = field.top + 2; y < field.bottom - 2; ++y) {
        for (std::int32_t x = field.left + 2; x < field.right - 2; ++x) {
            textPixels += window()->pixel(CPoint(x, y)).red < 128 ? 1 : 0;
        }
    }
    EXPECT_GT(textPixels, 20u);
    // Drawing goes on after the name was drawn.
    set(kTime, 0.9f);
    // The kTime change is drawn only after an idle pass, which shows drawing goes on after the
    // unusual name.
    idle();
    EXPECT_FALSE(outsideField() == before);

    click(kNameField);
    ASSERT_NE(toolkit::headless::shownTextField(), nullptr);
    EXPECT_EQ(toolkit::headless::shownTextField()->text(), name);
    toolkit::headless::shownTextField()->type("\xE4\xF6\xFC");
    toolkit::headless::shownTextField()->pressReturn();
    EXPECT_EQ(effect().program(0).name(), std::string("\xE4\xF6\xFC"));
}

// Over the left arrow the rocker shows image 1, over the right arrow image 2, and over the
// load-preset button that button shows image 1. Over the background, both show 0. Each is checked
// after the next idle pass.
TEST_F(PresetBar, TheArrowsAndTheFileButtonsLightUpUnderThePointerFromTheNextIdlePass) {
    ASSERT_TRUE(open());
    struct Case {
        CPoint pointer;
        std::int32_t rockerImage;
        std::int32_t loadPresetImage;
    };
    for (const Case c : {Case{{272, 290}, 1, 0}, Case{{297, 290}, 2, 0}, Case{{125, 285}, 0, 1},
                         Case{{20, 130}, 0, 0}}) {
        toolkit::headless::setPointer(at(c.pointer.h, c.pointer.v, {}));
        idle();
        EXPECT_EQ(editor().stepRocker()->hoverZone(), c.rockerImage) << c.pointer.h;
        EXPECT_TRUE(showsImage(kRockerRect, 19997, 14, c.rockerImage)) << c.pointer.h;
        EXPECT_TRUE(showsImage(kLoadPresetRect, 19998, 14, c.loadPresetImage)) << c.pointer.h;
    }
}

} // namespace
