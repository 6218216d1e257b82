// A frame whose editor and control listener write what reaches them into the log ("begin 7",
// "changed 50" for a value of 0.5, "end 7"), and whose editor's idle pass redraws the frame, as
// the real editor's does; with pointer states in frame coordinates for scripted gestures.
#pragma once

#include "toolkit/bitmap.h"
#include "toolkit/control.h"
#include "toolkit/control_listener.h"

#include "headless_support.h"

#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

namespace toolkit::testing {

class MockListener : public CControlListener {
public:
    MOCK_METHOD(void, valueChanged, (CDrawContext*, CControl*), (override));
    MOCK_METHOD(std::int32_t, modifierClicked, (CDrawContext*, CControl*, std::int32_t),
                (override));
};

class ControlTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        using ::testing::_;
        using ::testing::Invoke;
        ON_CALL(editor, doIdleStuff()).WillByDefault(Invoke([this] { frame->idle(); }));
        ON_CALL(editor, beginEdit(_)).WillByDefault(Invoke([this](std::int32_t tag) {
            log.push_back("begin " + std::to_string(tag));
        }));
        ON_CALL(editor, endEdit(_)).WillByDefault(Invoke([this](std::int32_t tag) {
            log.push_back("end " + std::to_string(tag));
        }));
        ON_CALL(listener, valueChanged(_, _))
            .WillByDefault(Invoke([this](CDrawContext*, CControl* c) {
                log.push_back("changed " + std::to_string(std::lround(c->getValue() * 100)));
            }));
    }
    // The pointer at frame position h, v with buttons held.
    headless::PointerState at(std::int32_t h, std::int32_t v,
                              platform::PointerButtons buttons = leftButton()) const {
        return {CPoint(host.screenRect.left + h, host.screenRect.top + v), buttons};
    }
    static platform::PointerButtons withShift(platform::PointerButtons buttons = leftButton()) {
        buttons.shift = true;
        return buttons;
    }
    // Presses at press (frame coordinates) with buttons, moves through moves and lets go at the
    // last of them. A tracking loop applies each position a pass after reading it, so the last
    // one is held for one more pass before the release.
    void gesture(const std::vector<headless::PointerState>& moves, CPoint press,
                 platform::PointerButtons buttons = leftButton()) {
        for (const headless::PointerState& move : moves) {
            headless::queuePointer(move);
        }
        headless::PointerState last = moves.empty() ? at(press.h, press.v, buttons) : moves.back();
        headless::queuePointer(last);
        last.buttons = noButtons();
        headless::queuePointer(last);
        window->press(press, buttons);
    }

    ::testing::NiceMock<MockListener> listener;
};

// Controls drawn from the fixtures' three-image film strip: 90 wide, images of 2 rows in red,
// green and blue.
inline constexpr std::int32_t kThreeImages = 103;
inline constexpr std::int32_t kThreeImageHeight = 2;
inline constexpr CColor kImageColors[] = {{200, 0, 0, 255}, {0, 200, 0, 255}, {0, 0, 200, 255}};

class ThreeImageTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        images = new CBitmap(kThreeImages);
        window->paint(CRect(0, 0, 200, 100));
    }
    void TearDown() override {
        images->forget();
        ControlTest::TearDown();
    }
    // What the window shows at the control's top-left corner once it is drawn with value.
    CColor shown(CControl* control, float value) {
        control->setValue(value);
        control->setDirty(true);
        frame->idle();
        return window->pixel(control->getViewSize().topLeft());
    }

    CBitmap* images = nullptr;
};

} // namespace toolkit::testing
