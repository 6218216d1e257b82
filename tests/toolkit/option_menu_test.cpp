// The option menu: its entries and current entry, the pop-up built from them (ids, sub-menus,
// separators, markers, check marks, columns) and what a choice or a dismissal reports.
#include "toolkit/controls/option_menu.h"
#include "toolkit/offscreen_context.h"

#include "control_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <limits>
#include <string>
#include <utility>

namespace toolkit {
namespace {

using ::testing::_;
using ::testing::Invoke;
using Item = platform::MenuItem;

// Fixture with a 10 x 14 option menu at (40, 60), tagged 49.
class OptionMenu : public testing::ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        menu = new COptionMenu(CRect(40, 60, 50, 74), &listener, 49);
        frame->addView(menu);
        // Value changes are logged as "changed <tag> <value>" alongside the fixture's begin and
        // end entries, so each test can check the order of all three.
        ON_CALL(listener, valueChanged(_, _))
            .WillByDefault(Invoke([this](CDrawContext*, CControl* control) {
                log.push_back("changed " + std::to_string(control->getTag()) + " " +
                              std::to_string(static_cast<int>(control->getValue())));
            }));
        // This clears the record of any earlier pop-up, so lastShownMenu reflects only this test's
        // presses.
        headless::forgetShownMenu();
    }
    void addAll(COptionMenu* to, std::initializer_list<const char*> texts) {
        for (const char* text : texts) {
            // A failed ASSERT here leaves only this helper; the test itself goes on.
            ASSERT_TRUE(to->addEntry(text));
        }
    }
    // Pops the menu up with a press and lets the scripted user choose.
    const headless::ShownMenu& popUp(std::vector<std::size_t> path = {},
                                     std::function<void()> meanwhile = {}) {
        // The path gives the chosen item's position at each menu level, and an empty path
        // dismisses the menu; meanwhile runs while the menu is open.
        headless::scriptNextMenu({std::move(path), std::move(meanwhile)});
        // The press lands inside the control's rectangle.
        window->press({45, 65}, testing::leftButton());
        return *headless::lastShownMenu();
    }
    // Returns the current index and its text as "index text"; countSeparators chooses whether
    // separators and titles count toward the index.
    std::string current(bool countSeparators) {
        std::array<char, 32> text{};
        const std::int32_t index = menu->getCurrent(text, countSeparators);
        return std::to_string(index) + " " + text.data();
    }

    COptionMenu* menu = nullptr;
};

TEST_F(OptionMenu, TheCurrentEntryCountsWithOrWithoutSeparatorsAndTitles) {
    addAll(menu, {"A", "-", "B", "C"});
    EXPECT_EQ(current(true), "0 A") << "the first entry becomes current";
    // Without separators, index 2 is C among A, B and C; counting the separator it sits at 3.
    EXPECT_TRUE(menu->setCurrent(2, false));
    EXPECT_EQ(current(true), "3 C");
    EXPECT_EQ(current(false), "2 C");
    EXPECT_FALSE(menu->setCurrent(1, true)) << "a separator cannot be current";
    EXPECT_TRUE(menu->setCurrent(0, true));
    EXPECT_TRUE(menu->setCurrent(3, false)) << "fewer choosable entries: the last entry";
    EXPECT_EQ(current(true), "3 C");
    EXPECT_FALSE(menu->setCurrent(4, true));

    // Inserting a title at index 0 shifts every entry by one: A, -, B, C move to 1 through 4.
    ASSERT_TRUE(menu->addEntry("-TTitle", 0));
    EXPECT_EQ(current(true), "4 C") << "an insertion before moves the current entry along";
    EXPECT_EQ(current(false), "2 C") << "titles do not count";
    // Removing the current entry C leaves B, the entry before it, current at 3.
    EXPECT_TRUE(menu->removeEntry(4));
    EXPECT_EQ(current(true), "3 B");
    EXPECT_EQ(menu->getIndex("B"), 3);
    // The lookup is case-sensitive, and its index counts the title and the separator.
    EXPECT_EQ(menu->getIndex("b"), -1);
}

TEST_F(OptionMenu, EntriesAreCutToTheirBuffersAndCopiedOutByTheCallersSize) {
    const std::string tooLong(300, 'n');
    ASSERT_TRUE(menu->addEntry(tooLong.c_str()));
    std::array<char, 300> whole{};
    EXPECT_TRUE(menu->getEntry(0, whole));
    // Storage keeps 255 of the 300 characters.
    EXPECT_EQ(std::string(whole.data()), std::string(255, 'n'));
    std::array<char, 4> small{};
    EXPECT_TRUE(menu->getEntry(0, small));
    // A 4-byte buffer gets three characters and the terminator.
    EXPECT_STREQ(small.data(), "nnn");
    EXPECT_FALSE(menu->getEntry(1, small));
    EXPECT_TRUE(menu->setEntry(0, "Short"));
    EXPECT_EQ(current(true), "0 Short");
    EXPECT_FALSE(menu->setEntry(-1, "x"));
}

TEST_F(OptionMenu, PrefixNumbersAreStoredButNotShownOnTheClosedMenu) {
    menu->setPrefixNumbers(3);
    for (int i = 0; i < 11; ++i) {
        ASSERT_TRUE(menu->addEntry("x"));
    }
    // With prefix numbers, entry 11 is stored and read back as "12 Name", numbered from 1.
    ASSERT_TRUE(menu->addEntry("Name", 11));
    ASSERT_TRUE(menu->setCurrent(11));
    EXPECT_EQ(current(true), "11 12 Name");
    EXPECT_EQ(current(false), "11 12 Name");

    menu->setFontColor(kColorWhite);
    menu->setBackColor(kColorBlack);
    // Two offscreen drawings of the control, one with the prefix and one with plain "Name", must
    // match pixel for pixel across the control's rectangle.
    auto* shown = new COffscreenContext(frame, 200, 100);
    auto* expected = new COffscreenContext(frame, 200, 100);
    menu->draw(shown);
    menu->setEntry(11, "Name");
    menu->setPrefixNumbers(0);
    menu->draw(expected);
    for (std::int32_t v = 60; v <= 74; ++v) {
        for (std::int32_t h = 40; h <= 50; ++h) {
            ASSERT_EQ(shown->getSystemContext()->pixel({h, v}),
                      expected->getSystemContext()->pixel({h, v}));
        }
    }
    shown->forget();
    expected->forget();
}

TEST_F(OptionMenu, AFullMenuRefusesMoreEntries) {
    for (std::int32_t i = 0; i < COptionMenu::kMaxEntries; ++i) {
        ASSERT_TRUE(menu->addEntry("e"));
    }
    EXPECT_FALSE(menu->addEntry("one more"));
    auto* sub = new COptionMenu(CRect(), nullptr, 0);
    // A full menu refuses a sub-menu as well, so the test still holds the only reference to sub
    // and releases it below.
    EXPECT_FALSE(menu->addSubMenu(sub, "sub"));
    EXPECT_EQ(menu->getEntryCount(), COptionMenu::kMaxEntries);
    sub->forget();
}

TEST_F(OptionMenu, ThePopUpShowsMarkersAsItemKindsAndLiteralTextsAsTheyStand) {
    menu->setStyle(kStyleCheckCurrent);
    // The markers "-", "-G", "-T" and "-M" make a separator, a greyed item, a disabled title and a
    // sub-menu item; without the literal flag, "-M" has no sub-menu to show.
    addAll(menu, {"&Open", "-", "-GGrey", "-TTitle", "-MNo sub-menu", "Current"});
    ASSERT_TRUE(menu->addEntry("-", -1, CMenuText::literal));
    ASSERT_TRUE(menu->addEntry("R&B -M", -1, CMenuText::literal));
    // Entry 5 is "Current", so its id is 5 + 1 = 6.
    menu->setCurrent(5);
    const headless::ShownMenu& shown = popUp();
    ASSERT_EQ(shown.items.size(), 7u) << "a sub-menu entry without its sub-menu is left out";
    EXPECT_EQ(shown.items[0].text, "&Open");
    EXPECT_FALSE(shown.items[0].literal);
    EXPECT_EQ(shown.items[0].id, 1) << "ids start at 1: 0 is a dismissal";
    EXPECT_EQ(shown.items[1].kind, Item::Kind::separator);
    EXPECT_EQ(shown.items[2].text, "Grey");
    EXPECT_EQ(shown.items[2].state, Item::State::greyed);
    EXPECT_EQ(shown.items[3].text, "Title");
    EXPECT_EQ(shown.items[3].state, Item::State::disabled);
    EXPECT_EQ(shown.items[4].text, "Current");
    EXPECT_TRUE(shown.items[4].checked);
    EXPECT_EQ(shown.items[4].id, 6);
    EXPECT_EQ(shown.items[5].kind, Item::Kind::command) << "a literal \"-\" is no separator";
    EXPECT_EQ(shown.items[5].text, "-");
    EXPECT_EQ(shown.items[6].text, "R&B -M");
    EXPECT_TRUE(shown.items[6].literal);
    // The pop-up's position is the host window's origin plus the control's left and bottom edges;
    // kStyleMenuAtTop uses the top edge, 60, instead.
    EXPECT_EQ(shown.screen, CPoint(300 + 40, 200 + 74)) << "below the control";
    EXPECT_FALSE(shown.rightButton);

    menu->setStyle(kStyleMenuAtTop);
    EXPECT_EQ(popUp().screen, CPoint(300 + 40, 200 + 60));
}

TEST_F(OptionMenu, ChoosingReportsTheEntryAndDismissingReportsNothing) {
    addAll(menu, {"A", "-", "B", "C"});
    // Path {2} picks B, since the separator takes a place among the shown items.
    popUp({2});
    EXPECT_EQ(current(true), "2 B");
    EXPECT_EQ(menu->getLastResult(), 2);
    EXPECT_EQ(menu->getLastItemMenu(), menu);
    EXPECT_EQ(frame->getFocusView(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"begin 49", "changed 49 2", "end 49"}));

    log.clear();
    popUp();
    EXPECT_EQ(current(true), "2 B");
    // A dismissal leaves the current entry alone and sets the last result to -1.
    EXPECT_EQ(menu->getLastResult(), -1);
    EXPECT_EQ(log, (std::vector<std::string>{"begin 49", "end 49"}));
}

TEST_F(OptionMenu, ASubMenusIdsFollowItsParentsAndItsChoiceReportsTheSubMenu) {
    addAll(menu, {"1", "2", "3", "4"});
    auto* sub = new COptionMenu(CRect(), nullptr, 77);
    addAll(sub, {"s0", "s1"});
    ASSERT_TRUE(menu->addSubMenu(sub, "More"));
    // One reference is the test's own, the other the parent menu's, so the forget below leaves the
    // sub-menu alive.
    EXPECT_EQ(sub->getNbReference(), 2);
    sub->forget();

    const headless::ShownMenu& shown = popUp({4, 0});
    ASSERT_EQ(shown.items[4].kind, Item::Kind::subMenu);
    EXPECT_EQ(shown.items[4].text, "More");
    ASSERT_EQ(shown.items[4].subMenu.size(), 2u);
    // The parent's ids 1 to 5 come first, so s0 gets 6, and the last result is 6 - 1 = 5 rather
    // than s0's own index.
    EXPECT_EQ(shown.items[4].subMenu[0].id, 6) << "the parent's five entries come first";
    EXPECT_EQ(menu->getLastResult(), 5);
    EXPECT_EQ(menu->getLastItemMenu(), sub);
    // The change is reported with the sub-menu's tag 77 and its own index 0, but inside the
    // parent's begin and end.
    EXPECT_EQ(log, (std::vector<std::string>{"begin 49", "changed 77 0", "end 49"}));
    EXPECT_EQ(current(true), "0 1") << "the parent's own entry stays";
}

TEST_F(OptionMenu, MultiCheckTogglesTheChosenEntrysMark) {
    menu->setStyle(kStyleMultiCheck);
    addAll(menu, {"Mute", "Solo"});
    EXPECT_TRUE(menu->checkEntry(0, true));
    // With multi-check, choosing Solo checks it and leaves Mute checked.
    popUp({1});
    EXPECT_TRUE(menu->isCheckEntry(0));
    EXPECT_TRUE(menu->isCheckEntry(1));
    const headless::ShownMenu& shown = popUp({1});
    // The pop-up shows the marks as they stood before this second choice.
    EXPECT_TRUE(shown.items[0].checked);
    EXPECT_TRUE(shown.items[1].checked);
    EXPECT_FALSE(menu->isCheckEntry(1)) << "chosen again, unchecked";
    // checkEntryAlone checks entry 1 and clears every other mark.
    EXPECT_TRUE(menu->checkEntryAlone(1));
    EXPECT_FALSE(menu->isCheckEntry(0));
    EXPECT_FALSE(menu->isCheckEntry(5));
}

TEST_F(OptionMenu, LongMenusBreakIntoColumnsUnlessVeryLong) {
    menu->setEntriesPerColumn(16);
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(menu->addEntry("e"));
    }
    const headless::ShownMenu& twenty = popUp();
    for (std::size_t i = 0; i < twenty.items.size(); ++i) {
        // With 16 entries per column, only item 16 starts a new column.
        EXPECT_EQ(twenty.items[i].columnBreak, i == 16) << i;
    }
    for (int i = 20; i < 160; ++i) {
        ASSERT_TRUE(menu->addEntry("e"));
    }
    for (const Item& item : popUp().items) {
        ASSERT_FALSE(item.columnBreak);
    }
}

TEST_F(OptionMenu, SetValueSelectsOnlyAnExistingEntry) {
    addAll(menu, {"A", "B", "C"});
    // 2.7 is cut down to entry 2.
    menu->setValue(2.7f);
    EXPECT_EQ(current(true), "2 C");
    // The entry count, a negative value and NaN each leave the current entry unchanged.
    for (const float outside : {3.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        menu->setValue(outside);
        EXPECT_EQ(current(true), "2 C") << outside;
    }
}

TEST_F(OptionMenu, TheHostMayCloseTheWindowWhileTheMenuIsOpen) {
    addAll(menu, {"A", "B"});
    EXPECT_CALL(listener, valueChanged(_, menu));
    // Runs while the menu is open; frame is cleared first so TearDown's delete does not reach the
    // destroyed frame.
    popUp({1}, [this] {
        CFrame* closing = frame;
        frame = nullptr;
        closing->destroy();
    });
}

// A menu that answers later, as X11's stay open while the host goes on.
class LaterMenu : public OptionMenu {
protected:
    void popUpLater(std::vector<std::size_t> path) {
        // The third field holds the answer back until answerOpenMenu is called.
        headless::scriptNextMenu({std::move(path), {}, true});
        window->press({45, 65}, testing::leftButton());
    }
};

TEST_F(LaterMenu, TheChoiceIsActedOnWhenTheAnswerComes) {
    addAll(menu, {"A", "B"});
    const std::int32_t held = menu->getNbReference();
    popUpLater({1});
    // The press begins the edit, but the change waits for the answer.
    EXPECT_EQ(log, (std::vector<std::string>{"begin 49"}));
    EXPECT_EQ(current(true), "0 A");
    EXPECT_FALSE(frame->isGestureRunning()) << "other views stay free while the menu is open";
    EXPECT_EQ(menu->getNbReference(), held + 1) << "the open menu keeps its control alive";
    ASSERT_TRUE(headless::answerOpenMenu());
    EXPECT_EQ(log, (std::vector<std::string>{"begin 49", "changed 49 1", "end 49"}));
    EXPECT_EQ(current(true), "1 B");
    EXPECT_EQ(menu->getNbReference(), held);
}

TEST_F(LaterMenu, AnAnswerAfterTheFrameClosedFindsTheControlAlive) {
    addAll(menu, {"A", "B"});
    popUpLater({1});
    CFrame* closing = std::exchange(frame, nullptr);
    closing->destroy();
    // With the frame gone, the change is reported without a draw context.
    EXPECT_CALL(listener, valueChanged(nullptr, menu));
    EXPECT_TRUE(headless::answerOpenMenu());
}

TEST_F(LaterMenu, ASubMenuTakenOutBeforeTheAnswerIsNotTouched) {
    addAll(menu, {"A"});
    auto* sub = new COptionMenu(CRect(), nullptr, 77);
    addAll(sub, {"s0", "s1"});
    ASSERT_TRUE(menu->addSubMenu(sub, "More"));
    sub->forget();
    popUpLater({1, 1});
    // Removing the sub-menu's entry before the answer turns the choice into a dismissal with
    // result -1.
    menu->removeEntry(1);
    ASSERT_TRUE(headless::answerOpenMenu());
    EXPECT_EQ(menu->getLastResult(), -1);
    EXPECT_EQ(log, (std::vector<std::string>{"begin 49", "end 49"}));
}

TEST_F(LaterMenu, AMenuClosedUnansweredLetsGoOfItsControl) {
    addAll(menu, {"A"});
    const std::int32_t held = menu->getNbReference();
    popUpLater({0});
    // Dropping the open menu gives back its reference on the control, and no answer is left to
    // deliver.
    headless::forgetShownMenu();
    EXPECT_EQ(menu->getNbReference(), held);
    EXPECT_FALSE(headless::answerOpenMenu());
    EXPECT_EQ(log, (std::vector<std::string>{"begin 49"}))
        << "the frame ends the edit as it closes";
}

TEST_F(OptionMenu, ModifierPressesGoToTheListenerFirst) {
    addAll(menu, {"A"});
    // A shift press goes to the listener as the left button plus shift, and the answer 1 takes it
    // over, so no menu opens.
    EXPECT_CALL(listener, modifierClicked(_, menu, kButtonLeft | kModShift))
        .WillOnce(::testing::Return(1));
    window->press({45, 65}, withShift());
    EXPECT_FALSE(headless::lastShownMenu().has_value());
    window->press({45, 65}, platform::PointerButtons{false, true, false});
    EXPECT_FALSE(headless::lastShownMenu().has_value()) << "the middle button opens nothing";
}

} // namespace
} // namespace toolkit
