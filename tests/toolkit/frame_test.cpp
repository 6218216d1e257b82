// The frame: modal view, focus and tab order, idle redraws, resizing, the window's messages,
// and a whole frame rendered to a PNG.
#include "toolkit/bitmap.h"
#include "toolkit/buttons.h"
#include "toolkit/offscreen_context.h"

#include "headless_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace toolkit {
namespace {

using testing::RecordingView;
using ::testing::Return;

using testing::kBlue;
using testing::kGreen;

class Frame : public testing::FrameTest {
protected:
    // Builds a Tab key press, with Shift when asked, for moving the focus forward or back.
    static CKeyCode tab(bool shift = false) {
        CKeyCode key;
        key.virt = kVirtualKeyTab;
        key.modifier = shift ? kKeyModifierShift : 0;
        return key;
    }
};

// The refused view is neither added nor retained. Clearing the modal view removes a without
// forgetting it, so a keeps one reference until its creator forgets it, and only then does the log
// show a deleted.
TEST_F(Frame, ASecondModalViewIsRefusedUntilTheFirstIsCleared) {
    auto* a = new RecordingView(CRect(0, 0, 50, 50), kColorRed, &log, "a");
    auto* b = new RecordingView(CRect(0, 0, 50, 50), kColorRed, &log, "b");
    EXPECT_TRUE(frame->setModalView(a));
    EXPECT_FALSE(frame->setModalView(b));
    EXPECT_EQ(frame->getModalView(), a);
    EXPECT_TRUE(frame->isChild(a));
    EXPECT_FALSE(frame->isChild(b));
    EXPECT_EQ(b->getNbReference(), 1) << "a refused view stays its caller's";

    EXPECT_TRUE(frame->setModalView(nullptr));
    EXPECT_FALSE(frame->isChild(a));
    EXPECT_EQ(a->getNbReference(), 1) << "removed without forget: its creator releases it";
    EXPECT_TRUE(frame->setModalView(b));
    a->forget();
    EXPECT_EQ(log, std::vector<std::string>{"a deleted"});
}

// Deleting the frame releases the modal view still set on it, its child and its hold on the
// bitmap, which drops back to the creator's single reference.
TEST_F(Frame, AModalViewStillOpenAtCloseIsReleasedWithTheFrame) {
    auto* bitmap = new CBitmap(100);
    auto* modal = new CViewContainer(CRect(0, 0, 50, 50));
    modal->setBackground(bitmap);
    modal->addView(new RecordingView(CRect(0, 0, 10, 10), kColorRed, &log, "inside"));
    frame->setModalView(modal);
    EXPECT_EQ(modal->getFrame(), frame);
    delete frame;
    frame = nullptr;
    EXPECT_EQ(log, std::vector<std::string>{"inside deleted"});
    EXPECT_EQ(bitmap->getNbReference(), 1) << "the modal view gave its bitmap back";
    bitmap->forget();
    // The fixture still expects a frame to tear down.
    frame = new CFrame(CRect(0, 0, 200, 100), &host, &editor);
}

// Removing the modal container takes out the focus view inside it. That view loses focus before it
// is deleted, and both the modal and focus slots are emptied.
TEST_F(Frame, RemovingAViewForgetsTheModalAndFocusViewsInsideIt) {
    auto* modal = new CViewContainer(CRect(0, 0, 50, 50));
    frame->setModalView(modal);
    auto* field = new RecordingView(CRect(0, 0, 10, 10), kColorRed, &log, "field");
    modal->addView(field);
    frame->setFocusView(field);

    frame->removeView(modal);
    EXPECT_EQ(frame->getModalView(), nullptr);
    EXPECT_EQ(frame->getFocusView(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"field loseFocus", "field deleted"}));
    // Presses, keys and wheel steps find no freed view to go to.
    window->press({20, 20}, testing::leftButton());
    // With nothing to receive them, the key returns -1 and the wheel returns false, and the modal
    // slot is free for a new view.
    EXPECT_EQ(frame->onKeyDown(CKeyCode{}), -1);
    EXPECT_FALSE(frame->onWheel(nullptr, CPoint(20, 20), 1.0f));
    auto* next = new RecordingView(CRect(), kColorRed, &log, "next");
    EXPECT_TRUE(frame->setModalView(next));
    frame->setModalView(nullptr);
    next->forget();
}

// A press inside the modal view reaches it, and a press on the background is not delivered to any
// view. Focus cannot advance while a modal view is set.
TEST_F(Frame, TheModalViewTakesEveryPressItAcceptsAndNothingElseGetsOne) {
    add(CRect(0, 0, 200, 100), kColorRed, "background");
    auto* modal = new RecordingView(CRect(50, 20, 100, 60), kGreen, &log, "modal");
    frame->setModalView(modal);
    window->press({60, 30}, testing::leftButton());
    window->press({10, 10}, testing::leftButton());
    EXPECT_EQ(log, std::vector<std::string>{"modal press"});
    EXPECT_EQ(frame->getCurrentView(), modal);

    window->paint(CRect(0, 0, 200, 100));
    EXPECT_EQ(window->pixel({60, 30}), kGreen) << "the modal view draws over the others";
    EXPECT_EQ(frame->advanceFocus(nullptr, false), false);
    frame->setModalView(nullptr);
    modal->forget();
}

// Idle draws nothing until the window has been painted once. After that it draws views that are
// dirty or touch an invalidated area.
TEST_F(Frame, IdleDrawsNothingBeforeTheFirstPaint) {
    add(CRect(0, 0, 20, 20), kColorRed, "view");
    frame->idle();
    EXPECT_EQ(window->pixel({10, 10}), kColorBlack);
    window->paint(CRect(0, 0, 200, 100));
    EXPECT_EQ(window->pixel({10, 10}), kColorRed);

    RecordingView* late = add(CRect(30, 0, 50, 20), kBlue, "late");
    frame->idle();
    EXPECT_EQ(window->pixel({40, 10}), kBlue);
    EXPECT_EQ(late->draws, 1);
    frame->idle();
    EXPECT_EQ(late->draws, 1) << "clean views are not redrawn";
    // The late view covers columns 30 to 49 and rows 0 to 19, and this area starts at (50, 20), so
    // the two share only a corner point, which the test expects to trigger a redraw.
    frame->invalidate(CRect(50, 20, 60, 30));
    frame->idle();
    EXPECT_EQ(late->draws, 2) << "touching the corner is enough";
}

TEST_F(Frame, UpdatesCanBeDisabledAndAClosedWindowIsLeftAlone) {
    window->paint(CRect(0, 0, 200, 100));
    RecordingView* view = add(CRect(0, 0, 20, 20), kColorRed, "view");
    // Returns the previous state: false on the first call and true when updates are turned back
    // on.
    EXPECT_FALSE(frame->setUpdatesDisabled(true));
    frame->idle();
    EXPECT_EQ(view->draws, 0);
    EXPECT_TRUE(frame->setUpdatesDisabled(false));

    // Once the window is gone, idle draws nothing and position and size requests fail.
    window->destroyFromOutside();
    EXPECT_FALSE(frame->isOpen());
    EXPECT_EQ(frame->getParentWindow(), nullptr);
    frame->idle();
    EXPECT_EQ(view->draws, 0);
    std::int32_t x = 0;
    std::int32_t y = 0;
    EXPECT_FALSE(frame->getPosition(x, y));
    EXPECT_FALSE(frame->setSize(300, 300));
}

// Asking for the current size fails before the editor is consulted. When the editor can size the
// window, it is asked for 300 by 150. When it cannot, the frame resizes the host window itself,
// which moves from (300, 200) to (420, 280).
TEST_F(Frame, SetSizeRefusesTheCurrentSizeAndAsksTheHostFirst) {
    EXPECT_CALL(editor, canHostSizeWindow()).Times(0);
    EXPECT_FALSE(frame->setSize(200, 100));
    ::testing::Mock::VerifyAndClearExpectations(&editor);

    EXPECT_CALL(editor, canHostSizeWindow()).WillOnce(Return(true));
    EXPECT_CALL(editor, sizeWindow(300, 150)).WillOnce(Return(true));
    EXPECT_TRUE(frame->setSize(300, 150));
    EXPECT_EQ(frame->getViewSize(), CRect(0, 0, 300, 150));
    EXPECT_EQ(frame->getPlatformWindow()->screenRect(), CRect(300, 200, 600, 350));

    EXPECT_CALL(editor, canHostSizeWindow()).WillOnce(Return(false));
    EXPECT_TRUE(frame->setSize(120, 80));
    EXPECT_EQ(host.screenRect, CRect(300, 200, 420, 280)) << "resized its own windows";
    CRect parent;
    EXPECT_TRUE(frame->getParentRect(parent));
    EXPECT_EQ(parent, host.screenRect);
}

// The view has to hear loseFocus while it still exists, before it is deleted.
TEST_F(Frame, RemovingTheFocusViewClearsTheFocusBeforeTheViewIsReleased) {
    RecordingView* field = add(CRect(0, 0, 20, 20), kColorRed, "field", true);
    frame->setFocusView(field);
    EXPECT_EQ(frame->getFocusView(), field);
    frame->removeView(field);
    EXPECT_EQ(frame->getFocusView(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"field loseFocus", "field deleted"}));
}

// The press lands away from the focused field, and losing the focus marks the field dirty so it
// redraws.
TEST_F(Frame, APressClearsTheFocus) {
    RecordingView* field = add(CRect(0, 0, 20, 20), kColorRed, "field", true);
    frame->setFocusView(field);
    field->setDirty(false);
    window->press({150, 50}, testing::leftButton());
    EXPECT_EQ(frame->getFocusView(), nullptr);
    EXPECT_TRUE(field->isDirty()) << "a view that wants focus redraws when it loses it";
}

// Tab skips the view that does not want focus. From no focus it goes to the first view that wants
// it. Tab past the last view returns -1 and leaves no focus.
TEST_F(Frame, TabMovesTheFocusAlongTheViewsThatWantIt) {
    RecordingView* a = add(CRect(0, 0, 10, 10), kColorRed, "a", true);
    add(CRect(0, 0, 10, 10), kColorRed, "plain");
    RecordingView* c = add(CRect(0, 0, 10, 10), kColorRed, "c", true);
    RecordingView* d = add(CRect(0, 0, 10, 10), kColorRed, "d", true);

    EXPECT_EQ(frame->onKeyDown(tab()), 1);
    EXPECT_EQ(frame->getFocusView(), a);
    EXPECT_EQ(frame->onKeyDown(tab()), 1);
    EXPECT_EQ(frame->getFocusView(), c);
    EXPECT_EQ(frame->onKeyDown(tab()), 1);
    EXPECT_EQ(frame->getFocusView(), d);
    EXPECT_EQ(frame->onKeyDown(tab(true)), 1);
    EXPECT_EQ(frame->getFocusView(), c);
    frame->setFocusView(d);
    EXPECT_EQ(frame->onKeyDown(tab()), -1) << "past the last one";
    EXPECT_EQ(frame->getFocusView(), nullptr);
}

// While the field keeps its default result, the key reaches the modal view and returns 5. Once the
// field returns 9 it takes the key, and a Tab it handles does not move the focus.
TEST_F(Frame, KeysGoToTheFocusViewThenToTheModalView) {
    RecordingView* field = add(CRect(0, 0, 10, 10), kColorRed, "field", true);
    auto* modal = new RecordingView(CRect(0, 0, 10, 10), kColorRed);
    frame->setFocusView(field);
    frame->setModalView(modal);
    modal->keyResult = 5;
    EXPECT_EQ(frame->onKeyDown(CKeyCode{}), 5);
    field->keyResult = 9;
    EXPECT_EQ(frame->onKeyDown(CKeyCode{}), 9);
    EXPECT_EQ(frame->onKeyDown(tab()), 9) << "a handled tab does not move the focus";
    EXPECT_EQ(frame->onKeyUp(CKeyCode{}), -1);
    frame->setModalView(nullptr);
    modal->forget();
}

// The wheel goes to the view under the pointer, which also records the point. While a modal view
// is set, the wheel goes to it even over another view.
TEST_F(Frame, WheelStepsGoToTheViewUnderThePointerOrTheModalView) {
    RecordingView* view = add(CRect(100, 50, 150, 90), kColorRed, "view");
    window->wheel({120, 60}, 0.5f);
    EXPECT_FLOAT_EQ(view->wheel, 0.5f);
    EXPECT_EQ(view->lastPress, CPoint(120, 60));
    EXPECT_FALSE(frame->onWheel(nullptr, {10, 10}, 1.0f)) << "nothing there";

    auto* modal = new RecordingView(CRect(0, 0, 10, 10), kColorRed);
    frame->setModalView(modal);
    window->wheel({120, 60}, -2.0f);
    EXPECT_FLOAT_EQ(modal->wheel, -2.0f);
    frame->setModalView(nullptr);
    modal->forget();
}

// Edit signals, idle and knob mode are passed to the editor, and ticks come from the headless
// clock. A frame with no editor or parent gives 0 for both and has no window.
TEST_F(Frame, EditSignalsIdleAndTicksReachTheEditor) {
    EXPECT_CALL(editor, beginEdit(4));
    EXPECT_CALL(editor, endEdit(4));
    EXPECT_CALL(editor, doIdleStuff());
    EXPECT_CALL(editor, getKnobMode()).WillOnce(Return(2));
    frame->beginEdit(4);
    frame->endEdit(4);
    frame->runIdle();
    EXPECT_EQ(frame->getKnobMode(), 2);
    headless::setTicks(1234);
    EXPECT_EQ(frame->getTicks(), 1234u);

    CFrame orphan(CRect(0, 0, 10, 10), nullptr, nullptr);
    EXPECT_EQ(orphan.getTicks(), 0u);
    EXPECT_EQ(orphan.getKnobMode(), 0);
    EXPECT_EQ(orphan.getPlatformWindow(), nullptr);
    orphan.runIdle();
}

// The handle is not a headless host window, so the frame gets its own window at the origin with
// its own size, and the int it points to is left unchanged.
TEST_F(Frame, AParentHandleFromARealHostGetsAWindowAtTheOrigin) {
    int foreignHandle = 0;
    CFrame other(CRect(0, 0, 30, 20), &foreignHandle, nullptr);
    ASSERT_NE(other.getPlatformWindow(), nullptr);
    EXPECT_EQ(other.getPlatformWindow()->screenRect(), CRect(0, 0, 30, 20));
    EXPECT_EQ(foreignHandle, 0);
}

// The default and any other kind show kind 0, and deleting the frame while it shows the wait
// cursor must also restore 0.
TEST_F(Frame, CursorKindsShowTheirShapeAndOthersRestoreTheSavedOne) {
    frame->setCursor(kCursorHand);
    EXPECT_EQ(headless::shownCursorKind(), kCursorHand);
    EXPECT_EQ(headless::shownCursorWindow(), frame->getPlatformWindow());
    frame->setCursor(kCursorVSize);
    EXPECT_EQ(headless::shownCursorKind(), kCursorVSize);
    frame->setCursor(kCursorDefault);
    EXPECT_EQ(headless::shownCursorKind(), 0);
    frame->setCursor(kCursorWait);
    delete frame;
    frame = nullptr;
    EXPECT_EQ(headless::shownCursorKind(), 0) << "closing restores the cursor";
    frame = new CFrame(CRect(0, 0, 200, 100), &host, &editor);
}

// Two areas invalidated before the idle pass are drawn in one paint. A second dispatch finds
// nothing pending, so the count rises only once.
TEST_F(Frame, PendingPaintsArriveWithTheIdlePassOrWhenDispatched) {
    RecordingView* all = add(CRect(0, 0, 200, 100), kGreen, "all");
    window->paint(CRect(0, 0, 200, 100));
    window->invalidate(CRect(0, 0, 10, 10));
    window->invalidate(CRect(20, 20, 30, 30));
    EXPECT_EQ(all->draws, 1);
    frame->idle();
    EXPECT_EQ(all->draws, 2) << "one paint for both areas";
    window->invalidate(CRect(0, 0, 10, 10));
    platform::dispatchPendingPaints();
    platform::dispatchPendingPaints();
    EXPECT_EQ(all->draws, 3);
}

// The window sits at (300, 200) on screen, so the pointer at (315, 215) is at frame point (15,
// 15), inside the view. At (330, 215) it is at (30, 15), outside.
TEST_F(Frame, TheCurrentViewFollowsThePointer) {
    RecordingView* view = add(CRect(10, 10, 20, 20), kColorRed, "view");
    headless::setPointer({CPoint(315, 215), {}});
    EXPECT_EQ(frame->getCurrentLocation(), CPoint(15, 15));
    EXPECT_EQ(frame->getCurrentView(), view);
    headless::setPointer({CPoint(330, 215), {}});
    EXPECT_EQ(frame->getCurrentView(), nullptr);
    std::int32_t x = 0;
    std::int32_t y = 0;
    EXPECT_TRUE(frame->getPosition(x, y));
    EXPECT_EQ(CPoint(x, y), CPoint(300, 200));
}

TEST_F(Frame, RendersToAPngAsTheDrawingCallsSay) {
    class Panel : public CView {
    public:
        using CView::CView;
        void draw(CDrawContext* context) override {
            context->setFillColor(kBlue);
            context->setFrameColor(kColorWhite);
            context->fillRect(size_);
            context->drawRect(size_);
            context->moveTo({size_.left, size_.bottom + 4});
            context->lineTo({size_.right, size_.bottom + 4});
            context->setFontColor(kColorWhite);
            context->setFont(kFontNormal);
            context->drawString("Amberlow", CRect(size_).offset(0, 30), false, kAlignLeft);
            setDirty(false);
        }
    };
    auto* strip = new CBitmap(101);
    frame->setBackground(strip);
    strip->forget();
    frame->addView(new Panel(CRect(20, 10, 120, 40)));
    auto* keyed = new CView(CRect(150, 10, 154, 12));
    auto* picture = new CBitmap(100);
    keyed->setBackground(picture);
    picture->forget();
    keyed->setTransparency(true);
    frame->addView(keyed);
    window->paint(CRect(0, 0, 200, 100));

    EXPECT_EQ(window->pixel({0, 0}), kColorRed) << "background bitmap";
    EXPECT_EQ(window->pixel({20, 10}), kColorWhite) << "outline";
    EXPECT_EQ(window->pixel({60, 25}), kBlue) << "fill";
    EXPECT_EQ(window->pixel({20, 44}), kColorWhite) << "line";
    // The line from column 20 to 120 leaves out its end pixel, so (120, 44) stays black.
    EXPECT_EQ(window->pixel({120, 44}), kColorBlack) << "without its end pixel";
    // The keyed view's white pixel is skipped and nothing else is drawn there, so it shows black.
    EXPECT_EQ(window->pixel({150, 10}), kColorBlack) << "white is the colour key";
    EXPECT_EQ(window->pixel({152, 10}), kColorRed);

    // Left beside the test binary for inspection: the window, and the frame's offscreen.
    for (const auto& [name, written] :
         {std::pair{"toolkit_frame.png", window->writePng("toolkit_frame.png")},
          std::pair{"toolkit_frame_offscreen.png",
                    headless::writePng(*frame->getOffscreen()->getSystemContext(),
                                       "toolkit_frame_offscreen.png")}}) {
        // Each file must be written and be larger than 100 bytes.
        ASSERT_TRUE(written) << name;
        EXPECT_GT(std::filesystem::file_size(name), 100u) << name;
    }
}

} // namespace
} // namespace toolkit

namespace toolkit {
namespace {

// A frame that records its deletion, and a view that destroys its frame from inside the press
// handler, as an editor closed by the host from inside a callback does.
class ObservedFrame : public CFrame {
public:
    // Appends to the caller's log when deleted, so the log must outlive the frame.
    ObservedFrame(void* parent, FrameEditor* editor, std::vector<std::string>& log)
        : CFrame(CRect(0, 0, 200, 100), parent, editor), log_(log) {}
    ~ObservedFrame() override { log_.push_back("frame deleted"); }

private:
    std::vector<std::string>& log_;
};

class ClosingView : public CView {
public:
    explicit ClosingView(std::vector<std::string>& log) : CView(CRect(0, 0, 50, 50)), log_(log) {}
    // The extra reference keeps this view alive after destroy releases the views. The log then
    // records that the view is detached, the frame is no longer open but still exists, and the
    // context still points to it. The final forget drops the last reference.
    void onMouseDown(CDrawContext* context, const CPoint&, std::int32_t) override {
        CFrame* frame = getFrame();
        // The view's own reference keeps it alive to look at its frame afterwards.
        remember();
        frame->destroy();
        log_.push_back(getFrame() ? "still attached" : "views released");
        log_.push_back(frame->isOpen() ? "frame open" : "frame closing");
        log_.push_back(context->getFrame() == frame ? "context kept" : "context lost");
        forget();
    }

private:
    std::vector<std::string>& log_;
};

// The frame's deletion must come after all three entries written by the handler, so destroy is
// deferred until the press returns.
TEST_F(Frame, DestroyedFromInsideItsHandlerTheFrameGoesWhenTheHandlerReturns) {
    std::vector<std::string> events;
    headless::HostWindow parent(CRect(0, 0, 200, 100));
    auto* observed = new ObservedFrame(reinterpret_cast<void*>(parent.handle()), &editor, events);
    observed->addView(new ClosingView(events));
    headless::childWindow(observed->getPlatformWindow())
        ->press(CPoint(10, 10), testing::leftButton());
    EXPECT_EQ(events, (std::vector<std::string>{"views released", "frame closing", "context kept",
                                                "frame deleted"}));
}

// No handler is running, so destroy deletes the frame before it returns.
TEST_F(Frame, DestroyedOutsideAnyHandlerTheFrameGoesAtOnce) {
    std::vector<std::string> events;
    auto* observed = new ObservedFrame(nullptr, &editor, events);
    observed->destroy();
    EXPECT_EQ(events, std::vector<std::string>{"frame deleted"});
}

} // namespace
} // namespace toolkit
