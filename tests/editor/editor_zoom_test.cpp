// The editor at 100, 150 and 200 %: the host is told the size shown, and the user's gestures
// mean the same at every size, measured in the editor's own pixels.
#include "editor_fixture.h"

#include <optional>
#include <utility>

#include "plugin/snapshot_request.h"
#include "presets/editor_size_preference.h"
#include "toolkit/control.h"

namespace {

using toolkit::CPoint;
using toolkit::CRect;
using EditorZoom = EditorTest;

struct Size {
    int percent;
    std::int16_t width;
    std::int16_t height;
};

class EditorZoomSizes : public EditorTest, public ::testing::WithParamInterface<Size> {
protected:
    // Sends the vendor-specific size request with the percent as its value argument. It is true
    // only when the editor answers 1; refused sizes answer 0, as the refusal test below shows.
    bool askSize(int percent) {
        return dispatch(effVendorSpecific, kEditorSizeRequest, percent, nullptr, 0.0f) == 1;
    }
    // If the editor leaves the pointer null, this returns a zeroed ERect rather than dereferencing
    // it, so the width and height checks fail instead of crashing.
    ERect rect() {
        ERect* rect = nullptr;
        dispatch(effEditGetRect, 0, 0, &rect);
        return rect ? *rect : ERect{};
    }
    // Maps a point in the editor's own pixels to device pixels at this run's percent. A gesture
    // given in editor pixels therefore covers the same editor distance at every size.
    CPoint device(CPoint editorPoint) const {
        return toolkit::Zoom(GetParam().percent).toDevice(editorPoint);
    }
};

// The size is asked for before the window opens. The rectangle the host reads must already match
// it, and so must the window that opens next.
TEST_P(EditorZoomSizes, TheHostSeesTheSizeAndAKnobTravelsAsFarForTheSameEditorDistance) {
    const Size size = GetParam();
    ASSERT_TRUE(askSize(size.percent));
    const ERect shown = rect();
    EXPECT_EQ(shown.right - shown.left, size.width);
    EXPECT_EQ(shown.bottom - shown.top, size.height);
    ASSERT_EQ(dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(hostWindow.handle())), 1);
    EXPECT_EQ(window()->screenRect().width(), size.width);
    EXPECT_EQ(window()->screenRect().height(), size.height);
    // The whole window is painted so that the image check after the drag has pixels to compare.
    window()->paint(CRect(0, 0, size.width, size.height));

    // 50 editor pixels up, in steps: 0.5 to 0.7 at every size.
    std::vector<CPoint> moves;
    // Ten moves of 5 editor pixels each, up to 50. From 0.5 to 0.7 means 0.2 over 50 pixels, or
    // 0.004 per editor pixel, whatever the zoom.
    for (int up = 5; up <= 50; up += 5) {
        moves.push_back(device(CPoint(kTimeKnob.h, kTimeKnob.v - up)));
    }
    drag(device(kTimeKnob), moves);
    EXPECT_FLOAT_EQ(get(kTime), 0.7f);
    idle();
    // The rectangle is given in editor pixels and is the same at every size. It is checked only
    // after an idle pass.
    EXPECT_TRUE(showsImage(CRect(28, 143, 142, 257), 12173, 114, 14));
    close();
}

// Heights follow 309 times the zoom: at 150 % that is 463.5, expected as 464; at 200 % it is 618.
// Each instance is named by its percent.
INSTANTIATE_TEST_SUITE_P(EachSize, EditorZoomSizes,
                         ::testing::Values(Size{100, 400, 309}, Size{150, 600, 464},
                                           Size{200, 800, 618}),
                         [](const ::testing::TestParamInfo<Size>& info) {
                             return std::to_string(info.param.percent);
                         });

// At 150 %, the load-preset button's device pixels must be identical before a press and after the
// press, release and forced redraw.
TEST_F(EditorZoom, AButtonLooksTheSameHoweverOftenItIsRedrawn) {
    ASSERT_EQ(dispatch(effVendorSpecific, kEditorSizeRequest, 150, nullptr, 0.0f), 1);
    ASSERT_TRUE(open());
    window()->paint(CRect(0, 0, 600, 464));
    const CRect loadPreset = toolkit::Zoom(150).toDevice(CRect(119, 278, 131, 292));
    // Pixels are collected row by row, so the comparison is exact, pixel for pixel and in order.
    auto shown = [&] {
        std::vector<toolkit::CColor> pixels;
        for (std::int32_t y = loadPreset.top; y < loadPreset.bottom; ++y) {
            for (std::int32_t x = loadPreset.left; x < loadPreset.right; ++x) {
                pixels.push_back(window()->pixel(CPoint(x, y)));
            }
        }
        return pixels;
    };
    const std::vector<toolkit::CColor> once = shown();
    // Pressed (the chooser it opens is dismissed), released, and redrawn again.
    click(toolkit::Zoom(150).toDevice(CPoint(125, 285)));
    // The pointer is moved to the corner with no buttons held. Otherwise the button's pointer-over
    // image, which appears from the next idle pass, would differ from the first capture.
    toolkit::headless::setPointer(at(0, 0, {}));
    idle();
    // The invalidation is given in editor pixels, and the following idle pass repaints it.
    editor().getFrame()->invalidate(CRect(119, 278, 131, 292));
    idle();
    EXPECT_EQ(shown(), once);
}

// The refused values are zero, a negative, one between the offered sizes, and one above them.
// Afterwards the rectangle is still the 100 % size of 400 by 309.
TEST_F(EditorZoom, ASizeNotOfferedIsRefusedAndChangesNothing) {
    for (int refused : {0, 99, 125, 300, -150}) {
        EXPECT_EQ(dispatch(effVendorSpecific, kEditorSizeRequest, refused, nullptr, 0.0f), 0)
            << refused;
    }
    ERect* rect = nullptr;
    dispatch(effEditGetRect, 0, 0, &rect);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->right - rect->left, 400);
    EXPECT_EQ(rect->bottom - rect->top, 309);
}

TEST_F(EditorZoom, ASizeAskedWhileOpenReopensTheWindowAtIt) {
    ASSERT_TRUE(open());
    ASSERT_EQ(dispatch(effVendorSpecific, kEditorSizeRequest, 200, nullptr, 0.0f), 1);
    ASSERT_TRUE(editor().getFrame());
    EXPECT_EQ(window()->screenRect().width(), 800);
    EXPECT_EQ(window()->screenRect().height(), 618);
    // The frame's view size stays in editor pixels at 400 by 309, while the window's screen
    // rectangle is 800 by 618.
    EXPECT_EQ(editor().getFrame()->getViewSize(), CRect(0, 0, 400, 309));
}

// The user's choice: a right-click on the panel's background offers the sizes.
class EditorSizeMenu : public EditorTest {
protected:
    // Right-clicks the background between the knobs and chooses entry (0: 100 %, 1: 150 %,
    // 2: 200 %) of the menu that shows; the menu shown, if any.
    std::optional<toolkit::headless::ShownMenu> choose(std::size_t entry) {
        // Forgetting the last menu makes the returned menu the one this press shows, or none.
        toolkit::headless::forgetShownMenu();
        toolkit::headless::scriptNextMenu({{entry}, nullptr});
        toolkit::platform::PointerButtons right;
        right.right = true;
        // Editor point (20, 130) is taken through the frame's current zoom, so the same background
        // spot is pressed at any size. The hover test shows nothing lighting up there.
        const CPoint where = editor().getFrame()->getZoom().toDevice(CPoint(20, 130));
        toolkit::headless::setPointer(at(where.h, where.v, right));
        window()->press(where, right);
        return toolkit::headless::lastShownMenu();
    }
    // The host's recorded size-window calls, in order.
    std::vector<HostCall> sizeRequests() const { return callsOf(audioMasterSizeWindow); }
    ERect rect() {
        ERect* rect = nullptr;
        dispatch(effEditGetRect, 0, 0, &rect);
        return rect ? *rect : ERect{};
    }
};

// The host reports it can resize and accepts. At 100 %, choosing entry 2 gives 200 %. The host
// gets one request with index 800 as width and value 618 as height. The choice is stored as 200,
// and the editor's rectangle follows.
TEST_F(EditorSizeMenu, TheMenuOffersTheSizesWithTheShownOneCheckedAndTheHostFollowsTheChoice) {
    host.canDoAnswer = 1;
    host.sizeWindowAnswer = 1;
    ASSERT_TRUE(open());
    const auto menu = choose(2);
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->items.size(), 3u);
    const char* texts[] = {"100 %", "150 %", "200 %"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(menu->items[i].text, texts[i]);
        EXPECT_EQ(menu->items[i].checked, i == 0) << i;
    }
    ASSERT_EQ(sizeRequests().size(), 1u);
    EXPECT_EQ(sizeRequests()[0].index, 800);
    EXPECT_EQ(sizeRequests()[0].value, 618);
    EXPECT_EQ(window()->screenRect().width(), 800);
    EXPECT_EQ(EditorSizePreference(settings).read(), 200);
    EXPECT_EQ(rect().right, 800);

    // The controls work at the new size, and the menu now checks it.
    EXPECT_TRUE(choose(2)->items[2].checked);
    // Choosing the size already shown must not add a second request.
    EXPECT_EQ(sizeRequests().size(), 1u) << "the size shown asks the host for nothing";
    close();
    // Once the window is closed, the reported rectangle is the stored choice's size.
    EXPECT_EQ(rect().bottom, 618) << "closed, the host is told the size the editor opens at";
    ASSERT_TRUE(open());
    EXPECT_EQ(window()->screenRect().height(), 618);
}

// With either capability answer, a refused resize leaves the window at 400 while the 150 % choice
// is still stored. The knob still moves as at 100 %. Only after closing does the rectangle report
// 600. Restoring 100 % and kTime makes the second pass start like the first.
TEST_F(EditorSizeMenu, AHostThatCannotResizeKeepsAWorkingEditorAndTheChoiceIsRemembered) {
    for (VstIntPtr canDo : {0, 1}) {
        SCOPED_TRACE(canDo);
        host.canDoAnswer = canDo;
        host.sizeWindowAnswer = 0;
        EXPECT_EQ(rect().right, 400);
        ASSERT_TRUE(open());
        ASSERT_TRUE(choose(1));
        EXPECT_EQ(window()->screenRect().width(), 400);
        EXPECT_EQ(rect().right, 400);
        EXPECT_EQ(EditorSizePreference(settings).read(), 150);
        drag(kTimeKnob, {CPoint(85, 180)});
        EXPECT_FLOAT_EQ(get(kTime), 0.6f);
        close();
        EXPECT_EQ(rect().right, 600);
        EditorSizePreference(settings).write(100);
        set(kTime, 0.5f);
    }
}

// 96 and 120 dpi give 400; 144 and 191 give 600; 192 and 288 give 800. So 191 is still 150 %,
// being below 2 × 96.
TEST_F(EditorSizeMenu, WithNoChoiceTheFirstSizeFollowsTheScreen) {
    for (const auto& [dpi, width] :
         {std::pair{96, 400}, {120, 400}, {144, 600}, {191, 600}, {192, 800}, {288, 800}}) {
        toolkit::headless::setScreenDpi(dpi);
        EXPECT_EQ(rect().right, width) << dpi;
    }
    // The dpi is still 288 from the loop, yet the stored 100 % wins.
    EditorSizePreference(settings).write(100);
    EXPECT_EQ(rect().right, 400) << "a choice outweighs the screen";
    EXPECT_TRUE(sizeRequests().empty()) << "no request without the user's choice";
}

} // namespace
