// The Win32 back end for real: a frame inside a real parent window, painting, offscreen
// composition read back pixel by pixel, presses and wheel steps delivered to the window, and a
// control tracking a press made with real input.
#include "toolkit/bitmap.h"
#include "toolkit/controls/anim_knob.h"
#include "toolkit/controls/on_off_button.h"
#include "toolkit/frame.h"
#include "toolkit/frame_editor.h"
#include "toolkit/offscreen_context.h"
#include "toolkit/platform/device.h"
#include "toolkit/platform/win32/child_window.h"
#include "toolkit/platform/win32/win32.h"

#include "recording_view.h"
#include "win32_host.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace toolkit {
namespace {

using testing::pump;
using testing::RecordingView;

using testing::kBlue;
using testing::kGreen;

// Each test gets a fresh 400×309 frame in a child window of the one shared host. The frame has a
// grey background and two RecordingViews that overlap on the square from (40,40) to (60,60). The
// green one is added last, so it is the topmost view there.
class Win32Frame : public ::testing::Test {
protected:
    // One host window for the whole suite: showing a top-level window waits on the display.
    static void SetUpTestSuite() { parent = testing::createHostWindow("host", 10, 20); }
    // Runs once after every test in the suite has finished; pump lets the host's destruction
    // messages be handled before the process goes on.
    static void TearDownTestSuite() {
        DestroyWindow(parent);
        pump();
    }
    void SetUp() override {
        ASSERT_NE(parent, nullptr);
        // A null editor gives a plain frame; the editor tests build their own frame through
        // openWithEditor.
        frame = new CFrame(CRect(0, 0, 400, 309), parent, nullptr);
        ASSERT_NE(frame->getPlatformWindow(), nullptr);
        // The tests send messages to this HWND and read pixels from it, so it must be the frame's
        // own child window, not the host.
        window = static_cast<win32::Win32ChildWindow*>(frame->getPlatformWindow())->handle();
        frame->setBackgroundColor(kColorGrey);
        left = new RecordingView(CRect(10, 10, 60, 60), kColorRed);
        right = new RecordingView(CRect(40, 40, 100, 100), kGreen);
        frame->addView(left);
        frame->addView(right);
        pump();
    }
    void TearDown() override {
        // Only the frame is deleted: left and right were handed to it by addView, and the fixture
        // never deletes them itself.
        delete frame;
        pump();
    }
    // Replaces the suite's frame with one that has an editor and holds view, painted.
    void openWithEditor(FrameEditor& editor, CView* view) {
        // The old frame goes first so the new one takes its place in the same parent; window is
        // read again because the new frame has its own child window.
        delete frame;
        frame = new CFrame(CRect(0, 0, 400, 309), parent, &editor);
        window = static_cast<win32::Win32ChildWindow*>(frame->getPlatformWindow())->handle();
        frame->addView(view);
        // RDW_UPDATENOW makes the paint happen inside this call, so the view is on screen before
        // any pixel is read.
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        pump();
    }
    // The editor's frame goes before the editor does; the suite's plain frame comes back.
    void closeEditorFrame() {
        // Runs while the caller's editor is still in scope; the recreated plain frame gives
        // TearDown something to delete.
        delete frame;
        frame = nullptr;
        pump();
        frame = new CFrame(CRect(0, 0, 400, 309), parent, nullptr);
    }
    // Reads what the window's device context holds, that is, what is really on screen. COLORREF
    // has no alpha, so the result is always opaque.
    CColor screenPixel(int x, int y) const {
        HDC dc = GetDC(window);
        const COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(window, dc);
        return CColor{GetRValue(c), GetGValue(c), GetBValue(c), 255};
    }

    // One handle for the whole suite, written by SetUpTestSuite and read by every test.
    static inline HWND parent = nullptr;
    HWND window = nullptr;
    CFrame* frame = nullptr;
    RecordingView* left = nullptr;
    RecordingView* right = nullptr;
};

TEST_F(Win32Frame, LivesInAChildWindowOfAClassNamedAfterTheModule) {
    EXPECT_EQ(GetParent(window), parent);
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    char expected[64];
    // The expected class name is the module handle in 16 upper-case hex digits. For example, a
    // handle of 0x7FF600000000 gives "Plugin00007FF600000000".
    std::snprintf(expected, sizeof expected, "Plugin%016llX",
                  static_cast<unsigned long long>(
                      reinterpret_cast<std::uintptr_t>(GetModuleHandleA(nullptr))));
    EXPECT_STREQ(name, expected);
    RECT r{};
    GetClientRect(window, &r);
    // The client area matches the 400×309 rectangle the frame was created with.
    EXPECT_EQ(r.right, 400);
    EXPECT_EQ(r.bottom, 309);
}

TEST_F(Win32Frame, PaintMessagesDrawTheViewsInOrder) {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    pump();
    // (5,200) lies outside both views. (99,99) is the last pixel inside right, whose edges at 100
    // are exclusive, and (100,100) falls back to the background.
    EXPECT_EQ(screenPixel(5, 200), kColorGrey);
    EXPECT_EQ(screenPixel(20, 20), kColorRed);
    EXPECT_EQ(screenPixel(50, 50), kGreen) << "the later view paints over the earlier";
    EXPECT_EQ(screenPixel(99, 99), kGreen);
    EXPECT_EQ(screenPixel(100, 100), kColorGrey);
}

TEST_F(Win32Frame, IdleRedrawsADirtyViewStraightIntoTheWindow) {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    pump();
    auto* late = new RecordingView(CRect(200, 200, 220, 220), kBlue);
    frame->addView(late);
    // The new view is not drawn until something asks for it, so its pixel still shows the grey
    // background.
    EXPECT_EQ(screenPixel(210, 210), kColorGrey);
    // No pump between the add and the read: idle alone puts the dirty view on screen.
    frame->idle();
    EXPECT_EQ(screenPixel(210, 210), kBlue);
}

TEST_F(Win32Frame, PressesReachTheTopmostViewUnderThePointer) {
    // SendMessageA is synchronous, so the counts can be checked straight away. (50,50) lies in
    // both views, and only right, the later one, gets the press.
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 50));
    EXPECT_EQ(right->presses, 1);
    EXPECT_EQ(left->presses, 0);
    EXPECT_EQ(right->lastPress, CPoint(50, 50));
    // (10,10) is left's top-left corner, and even a right-button press there reaches it.
    SendMessageA(window, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 10));
    EXPECT_EQ(left->presses, 1) << "the corner of the mouse area is inside";
}

TEST_F(Win32Frame, WheelStepsArriveInNotchesAtFramePosition) {
    RECT r{};
    GetWindowRect(window, &r);
    // WM_MOUSEWHEEL carries screen coordinates, hence the window-rect offset. The frame turns the
    // point back into (70,80), which lies in right only. A delta of -60 is half of Windows'
    // WHEEL_DELTA of 120, so it arrives as -0.5 notches.
    SendMessageA(window, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-60)),
                 MAKELPARAM(r.left + 70, r.top + 80));
    EXPECT_FLOAT_EQ(right->wheel, -0.5f);
    EXPECT_EQ(right->lastPress, CPoint(70, 80));
}

TEST_F(Win32Frame, DestroyedFromOutsideTheFrameClosesAndStaysSafeToDelete) {
    // The window is destroyed behind the frame's back; TearDown still deletes the frame
    // afterwards.
    DestroyWindow(window);
    pump();
    EXPECT_FALSE(frame->isOpen());
    EXPECT_FALSE(frame->setSize(300, 200));
    // Called after the close only to show that it can be.
    frame->idle();
}

TEST_F(Win32Frame, PendingPaintsAreDispatchedOnRequest) {
    // Handles paints already pending, so the draw count below comes only from the invalidation in
    // this test.
    pump();
    auto* late = new RecordingView(CRect(200, 200, 220, 220), kBlue);
    frame->addView(late);
    InvalidateRect(window, nullptr, FALSE);
    // InvalidateRect only marks the window; nothing is drawn until the dispatch.
    EXPECT_EQ(late->draws, 0);
    platform::dispatchPendingPaints();
    EXPECT_EQ(late->draws, 1);
    EXPECT_EQ(screenPixel(210, 210), kBlue);
}

// An editor whose idle pass plays the next step of a script, as a user's hand would between
// two polls of a tracking loop; once the script is done it keeps letting go of the button.
class ScriptedEditor : public FrameEditor {
public:
    // Each edit is logged with its tag, so the tests can compare the exact begin/end sequence.
    void beginEdit(std::int32_t tag) override { log.push_back("begin " + std::to_string(tag)); }
    void endEdit(std::int32_t tag) override { log.push_back("end " + std::to_string(tag)); }
    // Each call plays one step in order. After the last step, every further call sends a release,
    // so a loop that waits for the button to come up will end.
    void doIdleStuff() override {
        if (next < steps.size()) {
            steps[next++]();
        } else {
            releaseLeftButton();
        }
    }
    std::int32_t getKnobMode() const override { return 2; }
    // The host refuses all resizing.
    bool canHostSizeWindow() override { return false; }
    bool sizeWindow(std::int32_t, std::int32_t) override { return false; }

    // With zero dx and dy and only button flags, SendInput injects a button change at the current
    // cursor position into the system input queue, unlike the SendMessage calls in the other
    // tests.
    static void sendMouse(DWORD flags) {
        INPUT input{};
        input.type = INPUT_MOUSE;
        input.mi.dwFlags = flags;
        SendInput(1, &input, sizeof input);
    }
    static void releaseLeftButton() { sendMouse(MOUSEEVENTF_LEFTUP); }

    std::vector<std::function<void()>> steps;
    // Index of the next step; it only ever grows.
    std::size_t next = 0;
    std::vector<std::string> log;
};

TEST_F(Win32Frame, AKnobFollowsARealPressDragAndRelease) {
    ScriptedEditor editor;
    auto* strip = new CBitmap(102);
    // A 2×40 knob at (200,100) with tag 7, 31 images and an image height of 40.
    auto* knob = new CAnimKnob(CRect(200, 100, 202, 140), nullptr, 7, 31, 40, strip, CPoint());
    // The test gives up its own reference once the knob has been given the strip.
    strip->forget();
    openWithEditor(editor, knob);

    RECT screen{};
    GetWindowRect(window, &screen);
    // Linear mode: 100 pixels to the right make half the travel.
    editor.steps = {[&] { SetCursorPos(screen.left + 301, screen.top + 120); }, [] {},
                    &ScriptedEditor::releaseLeftButton};
    // (201,120) is inside the knob, in window coordinates turned into screen ones.
    SetCursorPos(screen.left + 201, screen.top + 120);
    ScriptedEditor::sendMouse(MOUSEEVENTF_LEFTDOWN);
    // The scripted drag plays out inside this pump. By the time it returns, the value has reached
    // 0.5 and exactly one begin/end pair with tag 7 has been logged.
    pump();
    EXPECT_FLOAT_EQ(knob->getValue(), 0.5f);
    EXPECT_EQ(editor.log, (std::vector<std::string>{"begin 7", "end 7"}));
    // Redraws the knob so the window shows the image for its new value.
    frame->idle();
    EXPECT_EQ(screenPixel(200, 100), (CColor{8 * 15, 16, 32, 255})) << "image 15 of 31";
    // Must run before editor leaves scope at the end of the test.
    closeEditorFrame();
}

TEST_F(Win32Frame, AClickReleasedBeforeItsPressIsHandledStillCounts) {
    ScriptedEditor editor;
    auto* images = new CBitmap(102);
    auto* button = new COnOffButton(CRect(200, 100, 202, 140), nullptr, 9, images);
    images->forget();
    openWithEditor(editor, button);

    RECT screen{};
    GetWindowRect(window, &screen);
    SetCursorPos(screen.left + 201, screen.top + 120);
    // A tap: both halves queued before the window reads the press.
    ScriptedEditor::sendMouse(MOUSEEVENTF_LEFTDOWN);
    ScriptedEditor::sendMouse(MOUSEEVENTF_LEFTUP);
    pump();
    EXPECT_FLOAT_EQ(button->getValue(), 1.0f);
    EXPECT_EQ(editor.log, (std::vector<std::string>{"begin 9", "end 9"}));
    closeEditorFrame();
}

TEST_F(Win32Frame, OffscreenCopiesReadBackPixelForPixel) {
    // Two 30×20 surfaces. Pixels the drawing never touches read back black.
    auto* offscreen = new COffscreenContext(frame, 30, 20);
    offscreen->setFillColor(kColorRed);
    offscreen->fillRect(CRect(0, 0, 10, 10));
    offscreen->setFrameColor(kColorWhite);
    offscreen->drawRect(CRect(0, 0, 10, 10));
    offscreen->moveTo({12, 2});
    offscreen->lineTo({20, 2});

    auto* copy = new COffscreenContext(frame, 30, 20);
    offscreen->copyTo(copy, CRect(0, 0, 30, 20));
    platform::Device* pixels = copy->getSystemContext();
    // Checks a 12×12 corner. The 10×10 rectangle has a one-pixel white frame and a red inside, and
    // the two extra rows and columns stay black. For example, (9,5) is border, (5,5) is red and
    // (10,3) is black.
    for (std::int32_t v = 0; v < 12; ++v) {
        for (std::int32_t h = 0; h < 12; ++h) {
            const bool border = h < 10 && v < 10 && (h == 0 || h == 9 || v == 0 || v == 9);
            const bool inside = h < 10 && v < 10 && !border;
            const CColor expected = border ? kColorWhite : inside ? kColorRed : kColorBlack;
            EXPECT_EQ(pixels->pixel({h, v}), expected) << h << "," << v;
        }
    }
    // The line from (12,2) to (20,2) covers x = 12..19 only.
    EXPECT_EQ(pixels->pixel({19, 2}), kColorWhite);
    EXPECT_EQ(pixels->pixel({20, 2}), kColorBlack) << "lines leave out their end pixel";
    // forget drops the references made by new.
    copy->forget();
    offscreen->forget();
}

TEST_F(Win32Frame, BitmapResourcesDrawWithColourKeyAndConstantAlpha) {
    auto* keyed = new CBitmap(100);
    ASSERT_TRUE(keyed->isLoaded());
    EXPECT_EQ(keyed->getWidth(), 4);
    auto* surface = new COffscreenContext(frame, 4, 4, kColorGrey);
    // Drawn into the top half of the grey surface. (0,0) keeps the grey, while (1,0) and (2,0)
    // show the bitmap's own colours.
    keyed->drawTransparent(surface, CRect(0, 0, 4, 2));
    platform::Device* pixels = surface->getSystemContext();
    EXPECT_EQ(pixels->pixel({0, 0}), kColorGrey);
    EXPECT_EQ(pixels->pixel({1, 0}), (CColor{254, 255, 255, 255}));
    EXPECT_EQ(pixels->pixel({2, 0}), kColorRed);

    // The same image at constant alpha 128 into the bottom half, so (2,2) mixes bitmap pixel
    // (2,0), red, with the grey beneath. Red gives (255+127)/2 = 191 and green gives (0+127)/2 =
    // 63. The tolerance of 2 covers 128/255 not being exactly one half.
    keyed->drawAlphaBlend(surface, CRect(0, 2, 4, 4), {}, 128);
    const CColor blended = pixels->pixel({2, 2});
    EXPECT_NEAR(blended.red, (255 + 127) / 2, 2);
    EXPECT_NEAR(blended.green, 127 / 2, 2);
    surface->forget();
    keyed->forget();
}

// With no frame alive nothing holds "msimg32.dll": the colour key falls back to a mask, and
// the constant-alpha blit is not available.
TEST(Win32WithoutBlitLibrary, ColourKeyFallsBackToAMaskAndAlphaDrawsNothing) {
    // No frame exists here, and the surface itself is made with a null frame.
    auto* keyed = new CBitmap(100);
    auto* surface = new COffscreenContext(nullptr, 4, 4, kColorGrey);
    keyed->drawTransparent(surface, CRect(0, 0, 4, 2));
    keyed->drawAlphaBlend(surface, CRect(0, 2, 4, 4), {}, 128);
    platform::Device* pixels = surface->getSystemContext();
    EXPECT_EQ(pixels->pixel({0, 0}), kColorGrey);
    // (1,1) keeps the grey as well, while (3,1) shows the bitmap's colour.
    EXPECT_EQ(pixels->pixel({1, 1}), kColorGrey);
    EXPECT_EQ(pixels->pixel({1, 0}), (CColor{254, 255, 255, 255}));
    EXPECT_EQ(pixels->pixel({3, 1}), (CColor{255, 255, 254, 255}));
    EXPECT_EQ(pixels->pixel({2, 0}), kColorRed);
    // The bottom half stays untouched grey because the alpha draw leaves nothing.
    EXPECT_EQ(pixels->pixel({2, 2}), kColorGrey);
    surface->forget();
    keyed->forget();
}

} // namespace
} // namespace toolkit
