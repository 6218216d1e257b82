// Drags from other applications over the frame: what the views receive, and what the drag
// source is told. A source told "move" deletes its data, so the answer is a copy at most, and
// only for a drop a view took; while it hovers, only over a view that would take it.
#include "drop_view.h"
#include "headless_support.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace toolkit {
namespace {

using headless::DragSource;
using testing::DropView;

// Drop-effect answers; a source offering several combines them with |.
constexpr std::uint32_t kNone = platform::kDropNone;
constexpr std::uint32_t kCopy = platform::kDropCopy;
constexpr std::uint32_t kMove = platform::kDropMove;
constexpr std::uint32_t kLink = platform::kDropLink;

// A view that takes drops on the left, one that refuses them on the right, background between.
class Drop : public testing::FrameTest {
protected:
    // Between the two views, the background runs from 60 to 140 horizontally. The third argument
    // makes the taker keep its last container.
    void SetUp() override {
        FrameTest::SetUp();
        taker = new DropView(CRect(10, 10, 60, 60), true, true);
        refuser = new DropView(CRect(140, 10, 190, 60), false);
        frame->addView(taker);
        frame->addView(refuser);
    }

    DropView* taker = nullptr;
    DropView* refuser = nullptr;
};

// One path contains a space, so the tests show that items arrive in order and are read whole.
DragSource filesSource() {
    return DragSource::withFiles({"C:\\a.tvp", "C:\\b.tvb", "C:\\c d.txt"});
}

// Each case enters, hovers and drops at the same point. A refusing view still gets enter, drop and
// leave events, but its source hears no effect. (59, 59) is the last pixel inside the taker, since
// 60 is its exclusive edge.
TEST_F(Drop, TheSourceHearsACopyOnlyWhenAViewTakesTheDrop) {
    struct Case {
        const char* what;
        DragSource source;
        CPoint at;
        std::uint32_t hovering;
        std::uint32_t dropped;
        std::string takerEvents;
        std::string refuserEvents;
    };
    const std::string files = " F:C:\\a.tvp F:C:\\b.tvb F:C:\\c d.txt";
    const std::vector<Case> cases = {
        {"text taken",
         DragSource::withText("Vocal bus"),
         {20, 30},
         kCopy,
         kCopy,
         "enter 1;drop T:Vocal bus;leave;",
         ""},
        {"files taken",
         filesSource(),
         {59, 59},
         kCopy,
         kCopy,
         "enter 3;drop" + files + ";leave;",
         ""},
        {"text refused",
         DragSource::withText("x"),
         {150, 30},
         kNone,
         kNone,
         "",
         "enter 1;drop T:x;leave;"},
        {"files refused",
         filesSource(),
         {150, 30},
         kNone,
         kNone,
         "",
         "enter 3;drop" + files + ";leave;"},
        {"no view there", filesSource(), {100, 30}, kNone, kNone, "", ""},
        {"copy not offered",
         DragSource::withText("x").offering(kMove | kLink),
         {20, 30},
         kNone,
         kNone,
         "enter 1;drop T:x;leave;",
         ""},
        {"copy among others",
         DragSource::withText("x").offering(kCopy | kLink),
         {20, 30},
         kCopy,
         kCopy,
         "enter 1;drop T:x;leave;",
         ""},
        {"nothing readable",
         DragSource::withOtherData(),
         {150, 30},
         kNone,
         kNone,
         "",
         "enter 0;drop;leave;"},
    };
    // Taken by value because the source's calls change it; each view's event log is cleared so
    // that each case is checked alone.
    for (Case c : cases) {
        SCOPED_TRACE(c.what);
        taker->events.clear();
        refuser->events.clear();
        EXPECT_EQ(c.source.enter(*window, c.at), c.hovering);
        EXPECT_EQ(c.source.over(c.at), c.hovering);
        EXPECT_EQ(c.source.drop(c.at), c.dropped);
        EXPECT_EQ(taker->events, c.takerEvents);
        EXPECT_EQ(refuser->events, c.refuserEvents);
    }
}

// At (61, 59) the pointer is just past the taker's right edge, so the answer drops back to none. A
// drag that entered over a refusing view can still be taken once it moves over the taker.
TEST_F(Drop, TheAnswerWhileHoveringFollowsTheViewUnderThePointer) {
    DragSource source = filesSource();
    EXPECT_EQ(source.enter(*window, {100, 30}), kNone) << "entering over the background";
    const std::vector<std::pair<CPoint, std::uint32_t>> path = {
        {{20, 30}, kCopy}, {{150, 30}, kNone}, {{59, 59}, kCopy}, {{61, 59}, kNone}};
    for (const auto& [at, answer] : path) {
        SCOPED_TRACE(::testing::Message() << "over " << at.h << "," << at.v);
        EXPECT_EQ(source.over(at), answer);
    }
    source.leave();
    EXPECT_EQ(source.enter(*window, {150, 30}), kNone) << "entering over a refusing view";
    EXPECT_EQ(source.over({20, 30}), kCopy);
    EXPECT_EQ(source.drop({20, 30}), kCopy);
}

// As the pointer passes over the refusing view and off it, that view records enter and leave. The
// taker's recorded drop point is (30, 40).
TEST_F(Drop, ViewsGetTheDragInTheirOwnCoordinatesAsItMoves) {
    DragSource source = DragSource::withText("x");
    source.enter(*window, {100, 30});
    source.over(CPoint(145, 20));
    source.over(CPoint(30, 40));
    EXPECT_EQ(refuser->events, "enter 1;leave;");
    source.drop(CPoint(30, 40));
    EXPECT_EQ(taker->events, "enter 1;drop T:x;leave;");
    EXPECT_EQ(taker->dropPoint, CPoint(30, 40));
}

// The source holds its data while the drag is inside and releases it on leave. After a drop, the
// taker's kept reference holds the container until release, and reading past the last item gives
// null with a size of 0.
TEST_F(Drop, TheDataIsHeldWhileADragOrAViewUsesIt) {
    DragSource left = DragSource::withText("gone");
    left.enter(*window, {20, 30});
    EXPECT_TRUE(left.dataHeld());
    left.leave();
    EXPECT_EQ(taker->events, "enter 1;leave;");
    EXPECT_FALSE(left.dataHeld());

    DragSource dropped = filesSource();
    dropped.enter(*window, {20, 30});
    dropped.drop({20, 30});
    ASSERT_NE(taker->kept, nullptr);
    EXPECT_TRUE(dropped.dataHeld()) << "the view remembered the container";
    EXPECT_EQ(DropView::items(taker->kept), " F:C:\\a.tvp F:C:\\b.tvb F:C:\\c d.txt")
        << "readable after the drop";
    std::int32_t size = -1;
    std::int32_t type = 0;
    EXPECT_EQ(taker->kept->next(size, type), nullptr) << "past the last item";
    EXPECT_EQ(size, 0);
    taker->release();
    EXPECT_FALSE(dropped.dataHeld());
}

// Turning drops off mid-drag ends the drag and releases its data, and a drop then answers none.
// Turning them off again still returns true, and turning them on lets a fresh enter be taken.
TEST_F(Drop, RevokingTheTargetEndsTheDragAndRegisteringAgainTakesDrops) {
    DragSource source = DragSource::withText("x");
    source.enter(*window, {20, 30});
    EXPECT_TRUE(frame->setDropActive(false));
    EXPECT_FALSE(frame->isDropActive());
    EXPECT_FALSE(source.dataHeld());
    EXPECT_EQ(source.drop({20, 30}), kNone);
    EXPECT_TRUE(frame->setDropActive(false)) << "already inactive";

    EXPECT_TRUE(frame->setDropActive(true));
    EXPECT_EQ(source.enter(*window, {20, 30}), kCopy);
    EXPECT_EQ(source.drop({20, 30}), kCopy);
}

// In both halves the drag is cut off from outside, first by the window closing and then by the
// frame being deleted while the drag hovers. Each time the data must be released and later calls
// must answer none.
TEST_F(Drop, AWindowGoneOrAFrameClosedMidDragAnswersNoEffect) {
    DragSource source = filesSource();
    source.enter(*window, {20, 30});
    window->destroyFromOutside();
    EXPECT_FALSE(frame->isDropActive());
    EXPECT_EQ(source.over({20, 30}), kNone);
    EXPECT_FALSE(source.dataHeld());

    delete frame;
    // A new frame and window replace the ones just destroyed so that the second half has a live
    // target.
    frame = new CFrame(CRect(0, 0, 200, 100), &host, &editor);
    window = headless::childWindow(frame->getPlatformWindow());
    source.enter(*window, {20, 30});
    delete frame;
    frame = nullptr;
    EXPECT_FALSE(source.dataHeld()) << "the host closed the editor while the drag hovered";
    EXPECT_EQ(source.over({20, 30}), kNone);
    EXPECT_EQ(source.drop({20, 30}), kNone);
}

// A view whose drop or hover makes the host close the editor, as a listener may.
class ClosingDropView : public DropView {
public:
    // Holds a reference to the fixture's own pointer, so std::exchange nulls the fixture's frame
    // before destroy runs and the fixture does not delete it again.
    ClosingDropView(const CRect& size, CFrame*& frame) : DropView(size, true), frame_(frame) {}
    bool onDrop(CDrawContext* context, CDragContainer* drag, const CPoint& where) override {
        const bool taken = DropView::onDrop(context, drag, where);
        std::exchange(frame_, nullptr)->destroy();
        return taken;
    }
    void onDragEnter(CDrawContext*, CDragContainer*, const CPoint& where) override {
        // Only an enter below row 40 closes the frame; the test enters at row 50.
        if (where.v > 40) {
            std::exchange(frame_, nullptr)->destroy();
        }
    }

private:
    CFrame*& frame_;
};

// The drop still answers copy although its handler closed the editor. An enter that closes the
// frame answers none. Either way the data is released.
TEST_F(Drop, AHostClosingTheEditorFromInsideADropHandlerIsSafe) {
    frame->addView(new ClosingDropView(CRect(70, 10, 130, 60), frame));
    DragSource dropped = filesSource();
    dropped.enter(*window, {80, 30});
    EXPECT_EQ(dropped.drop({80, 30}), kCopy);
    EXPECT_EQ(frame, nullptr);
    EXPECT_FALSE(dropped.dataHeld());

    frame = new CFrame(CRect(0, 0, 200, 100), &host, &editor);
    window = headless::childWindow(frame->getPlatformWindow());
    frame->addView(new ClosingDropView(CRect(70, 10, 130, 60), frame));
    DragSource entered = filesSource();
    EXPECT_EQ(entered.enter(*window, {80, 50}), kNone);
    EXPECT_EQ(frame, nullptr);
    EXPECT_FALSE(entered.dataHeld());
}

// With no parent there is no window, so drops cannot be turned on.
TEST(DropWithoutWindow, AFrameWithoutAWindowTakesNoDrops) {
    CFrame frame(CRect(0, 0, 10, 10), nullptr, nullptr);
    EXPECT_FALSE(frame.isDropActive());
    EXPECT_FALSE(frame.setDropActive(true));
}

} // namespace
} // namespace toolkit
