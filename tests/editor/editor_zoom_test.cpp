// The editor at 100, 150 and 200 %: the host is told the size shown, and the user's gestures
// mean the same at every size, measured in the editor's own pixels.
#include "editor_fixture.h"

#include "plugin/snapshot_request.h"

namespace {

using toolkit::CPoint;
using toolkit::CRect;
using EditorZoom = EditorTest;

constexpr CPoint kTimeKnob{85, 200};

struct Size {
    int percent;
    std::int16_t width;
    std::int16_t height;
};

class EditorZoomSizes : public EditorTest, public ::testing::WithParamInterface<Size> {
protected:
    bool askSize(int percent) {
        return dispatch(effVendorSpecific, kEditorSizeRequest, percent, nullptr, 0.0f) == 1;
    }
    ERect rect() {
        ERect* rect = nullptr;
        dispatch(effEditGetRect, 0, 0, &rect);
        return rect ? *rect : ERect{};
    }
    CPoint device(CPoint editorPoint) const {
        return toolkit::Zoom(GetParam().percent).toDevice(editorPoint);
    }
};

TEST_P(EditorZoomSizes, TheHostSeesTheSizeAndAKnobTravelsAsFarForTheSameEditorDistance) {
    const Size size = GetParam();
    ASSERT_TRUE(askSize(size.percent));
    const ERect shown = rect();
    EXPECT_EQ(shown.right - shown.left, size.width);
    EXPECT_EQ(shown.bottom - shown.top, size.height);
    ASSERT_EQ(dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(hostWindow.handle())), 1);
    EXPECT_EQ(window()->screenRect().width(), size.width);
    EXPECT_EQ(window()->screenRect().height(), size.height);
    window()->paint(CRect(0, 0, size.width, size.height));

    // 50 editor pixels up, in steps: 0.5 to 0.7 at every size.
    std::vector<CPoint> moves;
    for (int up = 5; up <= 50; up += 5) {
        moves.push_back(device(CPoint(kTimeKnob.h, kTimeKnob.v - up)));
    }
    drag(device(kTimeKnob), moves);
    EXPECT_FLOAT_EQ(get(kTime), 0.7f);
    idle();
    EXPECT_TRUE(showsImage(CRect(28, 143, 142, 257), 12173, 114, 14));
    close();
}

INSTANTIATE_TEST_SUITE_P(EachSize, EditorZoomSizes,
                         ::testing::Values(Size{100, 400, 309}, Size{150, 600, 464},
                                           Size{200, 800, 618}),
                         [](const ::testing::TestParamInfo<Size>& info) {
                             return std::to_string(info.param.percent);
                         });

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
    EXPECT_EQ(editor().getFrame()->getViewSize(), CRect(0, 0, 400, 309));
}

} // namespace
