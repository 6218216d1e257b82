// The single-line editing model the X11 text fields share, and the conversions that bring
// file names and typed characters into Windows-1252.
#include "toolkit/platform/x11/line_edit.h"
#include "toolkit/platform/x11/utf8_to_1252.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace toolkit::x11 {
namespace {

// The text with "|" at the caret and "^" where a selection was started from.
std::string shown(const LineEdit& edit) {
    // Marks the selection's anchor end with "^" and the caret with "|". A selection that is not
    // empty is needed for "^" to appear.
    std::string out = edit.text();
    // The anchor is whichever selection end the caret is not at; with no selection, both ends
    // equal the caret.
    const std::size_t anchor =
        edit.caret() == edit.selectionStart() ? edit.selectionEnd() : edit.selectionStart();
    // The marker at the higher index goes in first, so inserting the other one leaves both
    // positions right. For "Bass" all selected with the caret at 4, "|" goes in at 4, then "^" at
    // 0, giving "^Bass|".
    if (edit.hasSelection() && anchor > edit.caret()) {
        out.insert(anchor, "^");
    }
    out.insert(edit.caret(), "|");
    if (edit.hasSelection() && anchor < edit.caret()) {
        out.insert(anchor, "^");
    }
    return out;
}

// One key press; shift set means the press extends the selection rather than collapsing it.
struct Key {
    EditKey key;
    bool shift = false;
};
using Step = std::variant<Key, std::string>;

// One scenario: its name for the failure message, the presses and typed strings in order, and the
// expected shown() result.
struct EditCase {
    const char* what;
    std::vector<Step> steps;
    std::string expected;
};

TEST(LineEdit, EditsAsTheSystemFieldsDo) {
    const std::vector<EditCase> cases{
        {"a new text starts all selected", {}, "^Bass|"},
        {"typing replaces the selection", {std::string("Kick")}, "Kick|"},
        {"control characters are left out, Windows-1252 letters kept",
         {std::string("a\tb\x7f\n\xE9")},
         "ab\xE9|"},
        {"typing stops at the byte limit",
         {Key{EditKey::end}, std::string(" and drums")},
         "Bass and|"},
        {"Home collapses to the start", {Key{EditKey::home}}, "|Bass"},
        {"Left on a selection lands at its start", {Key{EditKey::left}}, "|Bass"},
        {"Right on a selection lands at its end", {Key{EditKey::right}}, "Bass|"},
        {"BackSpace at the start deletes nothing",
         {Key{EditKey::home}, Key{EditKey::backSpace}},
         "|Bass"},
        {"BackSpace deletes before the caret",
         {Key{EditKey::end}, Key{EditKey::left}, Key{EditKey::backSpace}},
         "Ba|s"},
        {"Delete deletes after the caret", {Key{EditKey::home}, Key{EditKey::deleteKey}}, "|ass"},
        {"Delete at the end deletes nothing",
         {Key{EditKey::end}, Key{EditKey::deleteKey}},
         "Bass|"},
        {"BackSpace on a selection deletes just it",
         {Key{EditKey::end}, Key{EditKey::left, true}, Key{EditKey::left, true},
          Key{EditKey::backSpace}},
         "Ba|"},
        {"Shift grows the selection from where it started",
         {Key{EditKey::home}, Key{EditKey::right, true}, Key{EditKey::right, true}},
         "^Ba|ss"},
        {"Shift+Left shrinks it back",
         {Key{EditKey::home}, Key{EditKey::right, true}, Key{EditKey::right, true},
          Key{EditKey::left, true}},
         "^B|ass"},
        {"Shift+Home and Shift+End select to either end",
         {Key{EditKey::home}, Key{EditKey::right}, Key{EditKey::end, true}},
         "B^ass|"},
        {"typing over a partial selection",
         {Key{EditKey::home}, Key{EditKey::right}, Key{EditKey::end, true}, std::string("ig")},
         "Big|"},
        {"Left and Right stop at the ends",
         {Key{EditKey::home}, Key{EditKey::left}, Key{EditKey::end}, Key{EditKey::right}},
         "Bass|"},
    };
    for (const EditCase& c : cases) {
        // Every case starts fresh with an 8-byte limit and "Bass". Typing " and drums" after End
        // keeps only the four bytes that fit, giving "Bass and".
        LineEdit edit(8);
        edit.setText("Bass");
        for (const Step& step : c.steps) {
            // A Key step is a press; any other step is a string typed at the caret.
            if (const Key* key = std::get_if<Key>(&step)) {
                edit.press(key->key, key->shift);
            } else {
                edit.insert(std::get<std::string>(step));
            }
        }
        EXPECT_EQ(shown(edit), c.expected) << c.what;
    }
}

// A 4-byte limit cuts "Drum kit" to "Drum". placeCaret clamps 99 to the text's end at 4, and
// placeCaret(1, true) selects from there back to 1.
TEST(LineEdit, ATextLongerThanTheLimitIsCutAndACaretPlacedPastTheEndStopsThere) {
    LineEdit edit(4);
    edit.setText("Drum kit");
    EXPECT_EQ(shown(edit), "^Drum|");
    edit.placeCaret(99, false);
    EXPECT_EQ(shown(edit), "Drum|");
    edit.placeCaret(1, true);
    EXPECT_EQ(shown(edit), "D|rum^");
    // "ee" replaces the selected "rum". The remaining "D" plus two bytes is 3, which fits in 4;
    // counting the selected "rum" too would have left no room.
    edit.insert("ee");
    EXPECT_EQ(shown(edit), "Dee|") << "what was selected is gone before the limit is counted";
}

// Each character without a Windows-1252 byte becomes a single "?", whatever its length in UTF-8.
// An invalid byte does the same, and so does a sequence cut short at the end.
TEST(Utf8ToWindows1252, MapsWhatHasAByteAndMarksTheRest) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"Plain name.tvp", "Plain name.tvp"},
        {"Caf\xC3\xA9", "Caf\xE9"},
        {"\xE2\x82\xAC and \xE2\x80\x93", "\x80 and \x96"},
        {"\xE6\x97\xA5\xE6\x9C\xAC.tvp", "??.tvp"},
        {"bad \xFF byte", "bad ? byte"},
        {"cut \xC3", "cut ?"},
        {"\xF0\x9F\x8E\xB9 keys", "? keys"},
    };
    for (const auto& [utf8, expected] : cases) {
        EXPECT_EQ(utf8ToWindows1252(utf8), expected) << utf8;
    }
}

// An empty result means nothing is typed. It comes from characters without a byte, from control
// characters (both \n and U+0085) and from a lone surrogate code point. A real "?" still types
// "?", so it is not confused with the empty result.
TEST(Utf8ToWindows1252, TypedCharactersWithoutAByteOrThatControlTypeNothing) {
    EXPECT_EQ(windows1252FromCodePoint(U'A'), "A");
    EXPECT_EQ(windows1252FromCodePoint(U'?'), "?");
    EXPECT_EQ(windows1252FromCodePoint(U'\u00E9'), "\xE9");
    EXPECT_EQ(windows1252FromCodePoint(U'\u20AC'), "\x80");
    EXPECT_EQ(windows1252FromCodePoint(U'\u3042'), "");
    EXPECT_EQ(windows1252FromCodePoint(U'\n'), "");
    EXPECT_EQ(windows1252FromCodePoint(U'\u0085'), "");
    EXPECT_EQ(windows1252FromCodePoint(0xD800), "");
}

} // namespace
} // namespace toolkit::x11
