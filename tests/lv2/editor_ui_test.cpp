// The editor's LV2 UI with a recording host, on the headless back end: edits reach the host as
// port writes inside touch gestures, the host ending the UI mid-drag ends the gesture and leaves
// the instance alone, the panel's sizes resize the host's window around the same widget, the
// host's port events move the controls and the needle at once, and without instance-access the
// UI's own effect follows them and the preset bar shows that it is not available (the editor is
// written to editor-without-instance.png).
#include "editor/ad_editor.h"
#include "editor/controls/anim_knob3.h"
#include "editor/controls/old_vu_meter2.h"
#include "engine/parameter_ids.h"
#include "memory_settings_store.h"
#include "plugin/auto_comp.h"
#include "plugin/lv2/editor_ui.h"
#include "plugin/lv2/lv2_compressor.h"
#include "plugin/lv2/port_values.h"
#include "toolkit/frame.h"
#include "toolkit/platform/headless/headless.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace lv2 = amberlow::lv2;
using toolkit::CPoint;
using toolkit::CRect;

namespace {

// What the host heard, in order: "write PORT VALUE", "grab PORT", "release PORT", "resize WxH".
class RecordingUiHost {
public:
    lv2::EditorUi::HostServices services(bool resizes = true) {
        lv2::EditorUi::HostServices host;
        host.write = write;
        host.controller = this;
        host.touch = &touch_;
        host.resize = resizes ? &resize_ : nullptr;
        return host;
    }

    std::vector<std::string> heard;
    // What the host answers a resize request: 0 for done.
    int resizeAnswer = 0;

private:
    static void write(LV2UI_Controller controller, uint32_t port, uint32_t size, uint32_t protocol,
                      const void* buffer) {
        ASSERT_EQ(size, sizeof(float));
        ASSERT_EQ(protocol, 0u);
        float value;
        std::memcpy(&value, buffer, sizeof(value));
        static_cast<RecordingUiHost*>(controller)
            ->heard.push_back("write " + std::to_string(port) + " " + std::to_string(value));
    }
    static void touch(LV2UI_Feature_Handle handle, uint32_t port, bool grabbed) {
        static_cast<RecordingUiHost*>(handle)->heard.push_back((grabbed ? "grab " : "release ") +
                                                               std::to_string(port));
    }
    static int resize(LV2UI_Feature_Handle handle, int width, int height) {
        auto* self = static_cast<RecordingUiHost*>(handle);
        self->heard.push_back("resize " + std::to_string(width) + "x" + std::to_string(height));
        return self->resizeAnswer;
    }

    LV2UI_Touch touch_{this, touch};
    LV2UI_Resize resize_{this, resize};
};

class Lv2EditorUi : public ::testing::Test {
protected:
    Lv2EditorUi() {
        toolkit::headless::resetInput();
        // As on X11: a press returns at once, the drag goes on through the window's events.
        toolkit::headless::setGesturesByEvents(true);
    }
    ~Lv2EditorUi() override { toolkit::headless::resetInput(); }

    void open(lv2::Lv2Compressor* withInstance, bool resizes = true) {
        ui = lv2::EditorUi::open(hostWindow.handle(), withInstance, host.services(resizes));
        ASSERT_TRUE(ui);
    }
    ADEditor& editor() { return *static_cast<ADEditor*>(ui->effect().getEditor()); }
    toolkit::headless::ChildWindow* window() {
        return toolkit::headless::childWindow(editor().getFrame()->getPlatformWindow());
    }
    void press(CPoint where) {
        toolkit::platform::PointerButtons left;
        left.left = true;
        window()->press(where, left);
    }
    void move(CPoint where) {
        toolkit::platform::PointerButtons left;
        left.left = true;
        window()->pointer(where, left);
    }
    void release(CPoint where) { window()->pointer(where, {}); }
    // Drags the time knob up by 50 pixels.
    void dragTimeKnob() {
        press(kTimeKnob);
        move(CPoint(85, 175));
        ui->idle();
        move(CPoint(85, 150));
        release(CPoint(85, 150));
        ui->idle();
    }

    static constexpr CPoint kTimeKnob{85, 200};
    static constexpr std::uint32_t kTimePort = lv2::kTimePort;

    MemorySettingsStore settings;
    lv2::Lv2Compressor instance{48000.0, {}, settings};
    toolkit::headless::HostWindow hostWindow{CRect(100, 50, 500, 359)};
    RecordingUiHost host;
    std::unique_ptr<lv2::EditorUi> ui;
};

TEST_F(Lv2EditorUi, EditsReachTheHostAsPortWritesInsideTouchGestures) {
    open(&instance);
    EXPECT_EQ(&ui->effect(), &instance.effect());
    EXPECT_EQ(host.heard, std::vector<std::string>{"resize 400x309"});
    // The editor opens inside a window of the UI's own, which the host holds.
    EXPECT_NE(ui->widget(), hostWindow.handle());
    EXPECT_EQ(
        reinterpret_cast<toolkit::platform::NativeWindow>(editor().getFrame()->getParentWindow()),
        ui->widget());

    host.heard.clear();
    dragTimeKnob();
    ASSERT_GE(host.heard.size(), 3u);
    EXPECT_EQ(host.heard.front(), "grab 6");
    EXPECT_EQ(host.heard.back(), "release 6");
    // The port's value on the knob's scale of 0 to 10, as the effect took it.
    EXPECT_FLOAT_EQ(instance.effect().getParameter(kTime), 0.7f);
    EXPECT_EQ(host.heard[host.heard.size() - 2], "write 6 7.000000");
}

TEST_F(Lv2EditorUi, TheHostEndingTheUiDuringADragEndsTheGestureAndLeavesTheInstanceAlone) {
    open(&instance);
    press(kTimeKnob);
    move(CPoint(85, 175));
    ui->idle();
    host.heard.clear();
    ui.reset();
    EXPECT_EQ(host.heard, std::vector<std::string>{"release 6"});
    EXPECT_FALSE(instance.effect().getEditor()->isOpen());
    // Nothing reaches the UI that is gone.
    instance.effect().setParameterAutomated(kTime, 0.2f);
    EXPECT_EQ(host.heard.size(), 1u);
    // A new UI opens on the same instance.
    open(&instance);
    EXPECT_FLOAT_EQ(editor().knobFor(kTime)->getValue(), 0.2f);
}

TEST_F(Lv2EditorUi, AChosenSizeResizesTheHostsWindowAroundTheSameWidget) {
    struct Case {
        const char* what;
        bool resizes;
        int answer;
        std::vector<std::string> heard;
        std::int32_t width;
    };
    const Case cases[] = {
        {"a host that resizes", true, 0, {"resize 600x464"}, 600},
        {"a host that refuses", true, 1, {"resize 600x464"}, 400},
        {"a host without the feature", false, 0, {}, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings.keys.clear();
        open(&instance, c.resizes);
        const toolkit::platform::NativeWindow widget = ui->widget();
        host.heard.clear();
        host.resizeAnswer = c.answer;
        toolkit::headless::scriptNextMenu({{1}, nullptr});
        toolkit::platform::PointerButtons right;
        right.right = true;
        window()->press(CPoint(20, 130), right);
        EXPECT_EQ(host.heard, c.heard);
        EXPECT_EQ(window()->screenRect().width(), c.width);
        EXPECT_EQ(ui->widget(), widget);
        EXPECT_EQ(reinterpret_cast<toolkit::platform::NativeWindow>(
                      editor().getFrame()->getParentWindow()),
                  widget);
        ui.reset();
    }
}

TEST_F(Lv2EditorUi, TheHostDestroyingItsWindowBeforeEndingTheUiDoesNoHarm) {
    open(&instance);
    window()->destroyFromOutside();
    ui->idle();
    ui.reset();
    open(&instance);
    ui->idle();
    EXPECT_TRUE(editor().isOpen());
}

// Qtractor runs the plug-in only while its transport rolls: the host's values must show at once,
// not at the next run. The instance never runs here.
TEST_F(Lv2EditorUi, TheHostsPortValuesShowWithoutTheInstanceRunning) {
    open(&instance);
    ui->portEvent(lv2::kRatioPort, 6.0f);
    ui->portEvent(lv2::kOutputGainPort, 12.0f);
    ui->idle();
    EXPECT_FLOAT_EQ(editor().knobFor(kRatio)->getValue(), 1.0f);
    EXPECT_FLOAT_EQ(editor().knobFor(kOutput)->getValue(), 0.4f);
    EXPECT_FLOAT_EQ(instance.effect().getParameter(kRatio), 1.0f);
    // The needle follows the gain-reduction port, not the engine (which rests).
    ui->portEvent(lv2::kGainReductionPort, 6.0f);
    ui->idle();
    EXPECT_NEAR(editor().meter()->getValue(), 1.0 - std::pow(10.0, -6.0 / 20.0), 1e-6);
    // The editor's own edit written back by the host changes nothing.
    host.heard.clear();
    dragTimeKnob();
    const float time = instance.effect().getParameter(kTime);
    ui->portEvent(kTimePort, lv2::portValueOf(*lv2::portAt(kTimePort), time));
    EXPECT_EQ(instance.effect().getParameter(kTime), time);
}

TEST_F(Lv2EditorUi, WithoutTheInstanceAnEffectOfTheUisOwnFollowsThePortsAndSendsItsEdits) {
    open(nullptr);
    EXPECT_NE(&ui->effect(), &instance.effect());
    ui->portEvent(kTimePort, 2.5f);
    ui->portEvent(lv2::kGainReductionPort, 12.0f);
    ui->idle();
    EXPECT_FLOAT_EQ(editor().knobFor(kTime)->getValue(), 0.25f);
    EXPECT_NEAR(editor().meter()->getValue(), 1.0 - std::pow(10.0, -12.0 / 20.0), 1e-6);

    host.heard.clear();
    dragTimeKnob();
    ASSERT_GE(host.heard.size(), 3u);
    EXPECT_EQ(host.heard.front(), "grab 6");
    EXPECT_EQ(host.heard[host.heard.size() - 2], "write 6 4.500000");
    EXPECT_EQ(host.heard.back(), "release 6");

    // While the user holds the knob, the host's values of it wait: the knob stays under the
    // pointer. (Later than a double click after the last press.)
    toolkit::headless::advanceTicks(1000);
    press(kTimeKnob);
    ui->portEvent(kTimePort, 9.0f);
    ui->idle();
    EXPECT_FLOAT_EQ(editor().knobFor(kTime)->getValue(), 0.45f);
    release(kTimeKnob);
    ui->portEvent(kTimePort, 9.0f);
    ui->idle();
    EXPECT_FLOAT_EQ(editor().knobFor(kTime)->getValue(), 0.9f);
    // The instance the host runs was never touched.
    EXPECT_FLOAT_EQ(instance.effect().getParameter(kTime), 0.5f);

    // The preset bar would act on nothing the host keeps: its place says so and takes no click.
    EXPECT_EQ(editor().nameField(), nullptr);
    window()->paint(CRect(0, 0, 400, 309));
    EXPECT_TRUE(window()->writePng("editor-without-instance.png"));
    EXPECT_NE(window()->pixel(CPoint(190, 292)), (toolkit::CColor{207, 222, 235, 255}));
    host.heard.clear();
    toolkit::headless::advanceTicks(1000);
    press(CPoint(190, 292));
    release(CPoint(190, 292));
    ui->idle();
    EXPECT_TRUE(host.heard.empty());
    EXPECT_EQ(editor().nameField(), nullptr);
}

} // namespace
