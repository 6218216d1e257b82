// The text edit's native field and the option menu's native pop-up, through a frame in a real
// parent window. The RealInput tests wait for real X input, which win32_real_input.sh sends
// with xdotool; run on their own they are skipped.
#include "toolkit/control_listener.h"
#include "toolkit/controls/option_menu.h"
#include "toolkit/controls/text_edit.h"
#include "toolkit/frame.h"
#include "toolkit/offscreen_context.h"
#include "toolkit/platform/win32/child_window.h"
#include "toolkit/platform/win32/gdi_device.h"

#include "win32_host.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace toolkit {
namespace {

using testing::pump;

// In frame coordinates; the native field must cover exactly this rectangle.
constexpr CRect kEditRect(20, 20, 140, 40);
constexpr CRect kMenuRect(200, 20, 280, 40);
constexpr CColor kInk{10, 20, 30, 255};
constexpr CColor kPaper{200, 220, 240, 255};

// Logs "edit <text>" for the text edit and "menu <value>" for anything else, so a test can compare
// the whole order of notifications.
class RecordingListener : public CControlListener {
public:
    void valueChanged(CDrawContext*, CControl* control) override {
        if (control->isTypeOf("CTextEdit")) {
            log.push_back("edit " + static_cast<CTextEdit*>(control)->text());
        } else {
            log.push_back("menu " + std::to_string(static_cast<int>(control->getValue())));
        }
    }
    // Modifier clicks are not under test; 0 is returned for any of them.
    std::int32_t modifierClicked(CDrawContext*, CControl*, std::int32_t) override { return 0; }

    std::vector<std::string> log;
};

class Win32Text : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        parent = testing::createHostWindow("AmberlowTextInput", 100, 100);
    }
    // The menu's entries are Alpha, a separator, a literal "R&B" and Gamma, so choosing "R&B"
    // gives value 2, the separator counting as an entry. The pump at the end handles what creating
    // the views queued.
    void SetUp() override {
        ASSERT_NE(parent, nullptr);
        frame = new CFrame(CRect(0, 0, 400, 309), parent, nullptr);
        ASSERT_NE(frame->getPlatformWindow(), nullptr);
        window = static_cast<win32::Win32ChildWindow*>(frame->getPlatformWindow())->handle();
        edit = new CTextEdit(kEditRect, &listener, 43, "Init");
        edit->setFontColor(kInk);
        edit->setBackColor(kPaper);
        frame->addView(edit);
        menu = new COptionMenu(kMenuRect, &listener, 49);
        menu->setStyle(kStyleCheckCurrent);
        menu->addEntry("Alpha");
        menu->addEntry("-");
        menu->addEntry("R&B", -1, CMenuText::literal);
        menu->addEntry("Gamma");
        frame->addView(menu);
        pump();
    }
    void TearDown() override {
        delete frame;
        pump();
    }
    // Presses inside the control as the frame's window procedure would pass it on.
    void press(const CRect& control) {
        CDrawContext* context = frame->createDrawContext();
        frame->onMouseDown(context, CPoint(control.left + 5, control.top + 5), kButtonLeft);
        context->forget();
    }
    // The first EDIT child of the frame's window, or null while no field is open.
    HWND field() const { return FindWindowExW(window, nullptr, L"EDIT", nullptr); }
    // The centre of rect, given in frame coordinates, on the screen.
    POINT onScreen(const CRect& rect) const {
        POINT p{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        ClientToScreen(window, &p);
        return p;
    }
    // Pumps messages until done holds or ten seconds have passed.
    static bool pumpUntil(const std::function<bool()>& done) {
        const DWORD start = GetTickCount();
        while (!done()) {
            if (GetTickCount() - start > 10000) {
                return false;
            }
            pump();
            Sleep(10);
        }
        return true;
    }

    static inline HWND parent = nullptr;
    HWND window = nullptr;
    CFrame* frame = nullptr;
    CTextEdit* edit = nullptr;
    COptionMenu* menu = nullptr;
    RecordingListener listener;
};

TEST_F(Win32Text, APressLaysTheNativeFieldOverTheControlWithTheKeyboardFocus) {
    press(kEditRect);
    HWND edited = field();
    ASSERT_NE(edited, nullptr);
    EXPECT_EQ(GetFocus(), edited);
    RECT r{};
    GetWindowRect(edited, &r);
    // Maps both corners from the screen into the frame's window, so the rectangle compares
    // directly with kEditRect.
    MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(CRect(r.left, r.top, r.right, r.bottom), kEditRect);
    wchar_t text[16] = {};
    GetWindowTextW(edited, text, 16);
    EXPECT_STREQ(text, L"Init");
    EXPECT_EQ(SendMessageW(edited, EM_GETLIMITTEXT, 0, 0), 255);
}

TEST_F(Win32Text, ReturnCommitsTheTextOnceAndTheFieldIsGone) {
    press(kEditRect);
    HWND edited = field();
    // Sets é and € directly on the field; they come back as Windows-1252 bytes 0xE9 and 0x80.
    SetWindowTextW(edited, L"Caf\u00e9 \u20ac");
    SendMessageW(edited, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_FALSE(IsWindow(edited));
    EXPECT_EQ(edit->text(), "Caf\xE9 \x80") << "typed characters come back as Windows-1252";
    EXPECT_EQ(listener.log, (std::vector<std::string>{"edit Caf\xE9 \x80"}));
    EXPECT_EQ(frame->getFocusView(), nullptr);
}

TEST_F(Win32Text, TheFocusMovingAwayCommitsAndEscapeAbandons) {
    press(kEditRect);
    SetWindowTextW(field(), L"Moved");
    // Moving the focus to the host window is enough for the field to commit and close.
    SetFocus(parent);
    EXPECT_EQ(field(), nullptr);
    EXPECT_EQ(edit->text(), "Moved");

    press(kEditRect);
    HWND edited = field();
    SetWindowTextW(edited, L"Abandoned");
    // After Escape the text stays "Moved" and the log still holds only the earlier commit.
    SendMessageW(edited, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_FALSE(IsWindow(edited));
    EXPECT_EQ(edit->text(), "Moved");
    EXPECT_EQ(listener.log, (std::vector<std::string>{"edit Moved"}));
}

TEST_F(Win32Text, ClosingTheWindowMidEditCommitsTheTypedText) {
    press(kEditRect);
    SetWindowTextW(field(), L"Last words");
    delete frame;
    frame = nullptr;
    pump();
    EXPECT_EQ(listener.log, (std::vector<std::string>{"edit Last words"}));
    // No child window at all remains on the host window once the frame is gone.
    EXPECT_EQ(FindWindowExW(parent, nullptr, nullptr, nullptr), nullptr);
}

TEST_F(Win32Text, TheWindowAnswersTheFieldsColoursOnlyWhileATextEditHasTheFocus) {
    press(kEditRect);
    HWND edited = field();
    HDC dc = GetDC(edited);
    // Sent straight to the frame's window, as the field would send it. The returned brush and the
    // colours set on the dc must be the control's paper and ink.
    const auto brush = reinterpret_cast<HBRUSH>(SendMessageW(
        window, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(edited)));
    EXPECT_EQ(GetTextColor(dc), RGB(kInk.red, kInk.green, kInk.blue));
    EXPECT_EQ(GetBkColor(dc), RGB(kPaper.red, kPaper.green, kPaper.blue));
    LOGBRUSH fill{};
    ASSERT_EQ(GetObjectW(brush, sizeof fill, &fill), static_cast<int>(sizeof fill));
    EXPECT_EQ(fill.lbColor, RGB(kPaper.red, kPaper.green, kPaper.blue));
    ReleaseDC(edited, dc);
    SetFocus(parent);

    // A field whose control is not the focus view (another view took the focus meanwhile).
    frame->setFocusView(menu);
    edit->takeFocus();
    edited = field();
    ASSERT_NE(edited, nullptr);
    dc = GetDC(edited);
    const LRESULT answer = SendMessageW(window, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                                        reinterpret_cast<LPARAM>(edited));
    EXPECT_EQ(reinterpret_cast<HBRUSH>(answer), GetSysColorBrush(COLOR_WINDOW))
        << "the menu has no field colours: the system's stay";
    EXPECT_NE(GetBkColor(dc), RGB(kPaper.red, kPaper.green, kPaper.blue));
    ReleaseDC(edited, dc);
}

TEST_F(Win32Text, Windows1252TextDrawsTheSameCharactersAsTheirUnicodeForm) {
    // Two contexts, one drawn with the toolkit's Windows-1252 string and one with DrawTextW on the
    // Unicode form. Every pixel must match, and the inked count makes sure the text drew at all.
    auto* ours = new COffscreenContext(frame, 120, 20, kColorWhite);
    auto* direct = new COffscreenContext(frame, 120, 20, kColorWhite);
    const CRect line(0, 0, 120, 20);
    for (COffscreenContext* context : {ours, direct}) {
        context->setFont(kFontNormal, 0);
        context->setFontColor(kColorBlack);
    }
    // Bytes 0xE9, 0x80 and 0x9C pair with U+00E9, U+20AC and U+0153 in the DrawTextW call below.
    ours->drawString("Caf\xE9 \x80 \x9C", line, false, kAlignCenter);
    RECT area{0, 0, 120, 20};
    DrawTextW(static_cast<win32::GdiDevice*>(direct->getSystemContext())->dc(),
              L"Caf\u00e9 \u20ac \u0153", -1, &area,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_CENTER);
    int inked = 0;
    for (std::int32_t v = 0; v < 20; ++v) {
        for (std::int32_t h = 0; h < 120; ++h) {
            const CColor pixel = ours->getSystemContext()->pixel({h, v});
            ASSERT_EQ(pixel, direct->getSystemContext()->pixel({h, v})) << h << "," << v;
            inked += pixel != kColorWhite;
        }
    }
    EXPECT_GT(inked, 0);
    ours->forget();
    direct->forget();
}

// What the pop-up showed, read from inside its own modal loop.
struct ShownPopup {
    bool seen = false;
    std::wstring literalText;
    bool currentChecked = false;
};
// Global because the timer callback that fills it carries no user data; each pop-up test resets it
// first.
ShownPopup shownPopup;

// Reports where the pop-up's third item is, once the pop-up is open.
void CALLBACK findPopup(HWND, UINT, UINT_PTR, DWORD) {
    HWND popup = FindWindowW(L"#32768", nullptr);
    if (shownPopup.seen || !popup || !IsWindowVisible(popup)) {
        return;
    }
    const auto menu = reinterpret_cast<HMENU>(SendMessageW(popup, MN_GETHMENU, 0, 0));
    RECT item{};
    if (!menu || !GetMenuItemRect(nullptr, menu, 2, &item)) {
        return;
    }
    shownPopup.seen = true;
    wchar_t text[32] = {};
    // The string comes back as the menu holds it, so a literal '&' reads as "&&".
    GetMenuStringW(menu, 2, text, 32, MF_BYPOSITION);
    shownPopup.literalText = text;
    shownPopup.currentChecked = (GetMenuState(menu, 0, MF_BYPOSITION) & MF_CHECKED) != 0;
    std::printf("MENU %ld %ld\n", (item.left + item.right) / 2, (item.top + item.bottom) / 2);
    std::fflush(stdout);
}

class RealInput : public Win32Text {
protected:
    void SetUp() override {
        if (!std::getenv("AMBERLOW_REAL_INPUT")) {
            GTEST_SKIP() << "needs win32_real_input.sh to send real input";
        }
        Win32Text::SetUp();
    }
    // Tells the driver where to click for step.
    void announce(const char* step, const CRect& control) const {
        const POINT at = onScreen(control);
        std::printf("READY %s %ld %ld\n", step, at.x, at.y);
        std::fflush(stdout);
    }
};

TEST_F(RealInput, TypingIntoTheFieldAndPressingReturnCommits) {
    announce("edit", kEditRect);
    // The driver is expected to type "Typed" and press Return; the first logged commit ends the
    // wait.
    EXPECT_TRUE(pumpUntil([this] { return !listener.log.empty(); }));
    EXPECT_EQ(listener.log, (std::vector<std::string>{"edit Typed"}));
    EXPECT_EQ(field(), nullptr);
}

TEST_F(RealInput, AnEntryOfThePopUpIsChosenWithTheMouse) {
    shownPopup = {};
    // Timer 1 on the host window keeps firing inside the pop-up's modal loop and finds the pop-up
    // there.
    const UINT_PTR timer = SetTimer(parent, 1, 50, findPopup);
    announce("menu", kMenuRect);
    EXPECT_TRUE(pumpUntil([this] { return !listener.log.empty(); }));
    KillTimer(parent, timer);
    EXPECT_TRUE(shownPopup.seen);
    EXPECT_EQ(shownPopup.literalText, L"R&&B") << "a literal '&' is shown, not a mnemonic";
    EXPECT_TRUE(shownPopup.currentChecked);
    // Choosing the third entry gives value 2, and no view keeps the focus after the choice.
    EXPECT_EQ(listener.log, (std::vector<std::string>{"menu 2"}));
    EXPECT_EQ(frame->getFocusView(), nullptr);
}

} // namespace
} // namespace toolkit
