// The parameter display: the value as text, its box, frame, 3-D edges and shadow, and texts in
// Windows-1252 drawn without disturbing what is drawn after them.
#include "toolkit/controls/param_display.h"
#include "toolkit/offscreen_context.h"
#include "toolkit/platform/device.h"

#include "headless_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace toolkit {
namespace {

using testing::kBlue;
using testing::kGreen;

// The display's rectangle inside the 80 by 40 offscreen contexts; the style test finds its edges
// at columns 10 and 69 and row 29, so the right and bottom edges are drawn one pixel inside the
// given right and bottom.
constexpr CRect kBox(10, 10, 70, 30);

// Adds one display to the frame and makes two same-sized grey contexts: the display draws into
// shown, the tests draw by hand into expected what it should look like, and same() compares the
// two.
class ParamDisplay : public testing::FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        display = new CParamDisplay(kBox);
        frame->addView(display);
        // Both start grey so every pixel that neither drawing touches already matches.
        shown = new COffscreenContext(frame, 80, 40, kColorGrey);
        expected = new COffscreenContext(frame, 80, 40, kColorGrey);
    }
    void TearDown() override {
        // The contexts are released with forget; the display needs nothing here because it was
        // handed to the frame by addView.
        shown->forget();
        expected->forget();
        FrameTest::TearDown();
    }
    // What a display with no style shows for text: a black box, a black frame, white text.
    void drawExpected(const char* text) {
        // Fill, then frame, then text, so the frame covers the fill's edge and the text lies over
        // both.
        expected->setFillColor(kColorBlack);
        expected->fillRect(kBox);
        expected->setFrameColor(kColorBlack);
        expected->drawRect(kBox);
        expected->setFont(kFontNormal, 0);
        expected->setFontColor(kColorWhite);
        expected->drawString(text, kBox, false, kAlignCenter);
    }
    // Scans row by row and stops at the first differing pixel, naming its column and row in the
    // failure so a mismatch can be found.
    bool same() const {
        for (std::int32_t v = 0; v < 40; ++v) {
            for (std::int32_t h = 0; h < 80; ++h) {
                if (shown->getSystemContext()->pixel({h, v}) !=
                    expected->getSystemContext()->pixel({h, v})) {
                    ADD_FAILURE() << "differs at " << h << "," << v;
                    return false;
                }
            }
        }
        return true;
    }
    CColor at(std::int32_t h, std::int32_t v) const {
        return shown->getSystemContext()->pixel({h, v});
    }

    CParamDisplay* display = nullptr;
    COffscreenContext* shown = nullptr;
    COffscreenContext* expected = nullptr;
};

TEST_F(ParamDisplay, ShowsTheValueWithTwoDecimalsUnlessAHookFormatsIt) {
    struct Case {
        float value;
        const char* text;
    };
    // Each case repaints the same contexts; the black fill covers the previous case's text, so
    // only the new text is compared: 0.5 must show "0.50" and 7.0 "7.00".
    for (const Case c : {Case{0.5f, "0.50"}, Case{7.0f, "7.00"}}) {
        display->setValue(c.value);
        display->draw(shown);
        drawExpected(c.text);
        EXPECT_TRUE(same()) << c.text;
        EXPECT_FALSE(display->isDirty());
    }
    // Alone this hook would show 7.0 as "7 dB"; the hook with data set next is the one that is
    // seen to be used.
    display->setValueToString([](float value, std::span<char> text) {
        std::snprintf(text.data(), text.size(), "%d dB", static_cast<int>(value));
    });
    // Counts the calls through the data pointer, so one draw must format the value exactly once.
    static int calls = 0;
    display->setValueToStringWithData(
        [](float, std::span<char> text, void* data) {
            ++*static_cast<int*>(data);
            std::snprintf(text.data(), text.size(), "with data");
        },
        &calls);
    display->draw(shown);
    drawExpected("with data");
    EXPECT_TRUE(same()) << "the hook with data takes precedence";
    EXPECT_EQ(calls, 1);
}

TEST_F(ParamDisplay, StylesChooseFrameEdgesAndWhatIsDrawnAtAll) {
    display->setBackColor(kBlue);
    display->setFrameColor(kGreen);
    // With no text only the fill and the frame remain: (10, 10) is the frame's corner and (40, 20)
    // the inside.
    display->setStyle(kStyleNoText);
    display->draw(shown);
    EXPECT_EQ(at(10, 10), kGreen) << "a flat frame";
    EXPECT_EQ(at(40, 20), kBlue);

    // Checks the left edge at column 10, the right edge at column 69 and the bottom at row 29;
    // 3DOut then swaps the two colours.
    display->setStyle(kStyleNoText | kStyle3DIn);
    display->draw(shown);
    EXPECT_EQ(at(10, 20), kBlue) << "sunken: upper-left edges in the background colour";
    EXPECT_EQ(at(69, 20), kGreen) << "and lower-right ones in the frame colour";
    EXPECT_EQ(at(40, 29), kGreen);
    display->setStyle(kStyleNoText | kStyle3DOut);
    display->draw(shown);
    EXPECT_EQ(at(10, 20), kGreen);
    EXPECT_EQ(at(69, 20), kBlue);

    // A fresh grey context, so any pixel the display drew would show; with kStyleNoDraw the centre
    // stays grey, yet the draw still clears the dirty flag.
    auto* blank = new COffscreenContext(frame, 80, 40, kColorGrey);
    display->setStyle(kStyleNoDraw);
    display->setDirty(true);
    display->draw(blank);
    EXPECT_EQ(blank->getSystemContext()->pixel({40, 20}), kColorGrey);
    EXPECT_FALSE(display->isDirty());
    blank->forget();
}

TEST_F(ParamDisplay, SettersMarkTheDisplayDirtyOnlyForAChange) {
    // The draw clears the dirty flag; the next three setters pass the values drawExpected also
    // uses, and leave it clear.
    display->draw(shown);
    display->setFontColor(kColorWhite);
    display->setHorizontalAlign(kAlignCenter);
    display->setFont(kFontNormal);
    EXPECT_FALSE(display->isDirty());
    // Blue differs from the shadow colour the display had, so this one marks it dirty.
    display->setShadowColor(kBlue);
    EXPECT_TRUE(display->isDirty());
}

TEST_F(ParamDisplay, AShadowIsDrawnOnePixelDownAndRightUnderTheText) {
    display->setStyle(kStyleShadowText);
    display->setShadowColor(kBlue);
    display->setValue(8.0f);
    display->draw(shown);
    // An empty text gives the box and the frame alone; the blue copy goes one pixel right and
    // down, then the white text on top hides all of it but the offset edge.
    drawExpected("");
    expected->setFontColor(kBlue);
    expected->drawString("8.00", CRect(kBox).offset(1, 1), false, kAlignCenter);
    expected->setFontColor(kColorWhite);
    expected->drawString("8.00", kBox, false, kAlignCenter);
    EXPECT_TRUE(same());
}

// cairo stops drawing on a context once it was given invalid UTF-8: Windows-1252 names (an
// accented letter, the euro sign, the bytes the code page leaves undefined) must not do that.
TEST_F(ParamDisplay, Windows1252TextDrawsAndLeavesLaterDrawingWorking) {
    // Draws straight into the shown context, without the display, so only the string drawing
    // itself is tested.
    shown->setFont(kFontNormal, 0);
    shown->setFontColor(kColorWhite);
    shown->drawString("Caf\xE9 \x80\x81\x8D\xFF", kBox, false, kAlignLeft);
    // At least one white pixel inside the box is enough to show that the text drew at all.
    bool inked = false;
    for (std::int32_t h = kBox.left; h < kBox.right; ++h) {
        for (std::int32_t v = kBox.top; v < kBox.bottom; ++v) {
            inked = inked || at(h, v) == kColorWhite;
        }
    }
    EXPECT_TRUE(inked);
    // A fill outside the box after the text; it must still land, at (5, 35).
    shown->setFillColor(kGreen);
    shown->fillRect(CRect(0, 30, 20, 40));
    EXPECT_EQ(at(5, 35), kGreen);

    // The second half draws the accented word alone into expected and, after clearing shown to
    // grey over its whole area, the same word again into shown; the two must match pixel for
    // pixel.
    expected->setFont(kFontNormal, 0);
    expected->setFontColor(kColorWhite);
    expected->drawString("Caf\xE9", kBox, false, kAlignLeft);
    shown->setFillColor(kColorGrey);
    shown->fillRect(CRect(-1, -1, 80, 40));
    shown->drawString("Caf\xE9", kBox, false, kAlignLeft);
    EXPECT_TRUE(same()) << "the same text draws the same way every time";
}

} // namespace
} // namespace toolkit
