// A host setting a control's value from its own thread while the frame draws on the
// user-interface thread: no value may be lost, and (under the thread sanitizer) no access may
// race.
#include "toolkit/control.h"

#include "headless_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace toolkit {
namespace {

// Remembers the value it drew; on request it holds its draw open until the host thread has set
// a value in the middle of it.
class DrawnValueControl : public CControl {
public:
    using CControl::CControl;
    float shown = -1.0f;
    std::atomic<bool> holdNextDraw{false};
    std::atomic<bool> drawing{false};
    std::atomic<bool> setWhileDrawing{false};

protected:
    void drawControl(CDrawContext*) override {
        shown = drawnValue();
        if (holdNextDraw.exchange(false)) {
            drawing.store(true);
            while (!setWhileDrawing.load()) {
                std::this_thread::yield();
            }
        }
    }
};

class ControlThreads : public testing::FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        control = new DrawnValueControl(CRect(0, 0, 10, 10), nullptr, 1);
        frame->addView(control);
        window->paint(CRect(0, 0, 200, 100));
    }
    DrawnValueControl* control = nullptr;
};

TEST_F(ControlThreads, AValueSetWhileTheControlDrawsIsDrawnNextTime) {
    control->setValue(1.0f);
    control->holdNextDraw.store(true);
    std::thread host([this] {
        while (!control->drawing.load()) {
            std::this_thread::yield();
        }
        control->setValue(2.0f);
        control->setWhileDrawing.store(true);
    });
    frame->idle();
    host.join();
    EXPECT_EQ(control->shown, 1.0f);
    EXPECT_TRUE(control->isDirty()) << "the value set during the draw is not on screen yet";
    frame->idle();
    EXPECT_EQ(control->shown, 2.0f);
}

TEST_F(ControlThreads, TheLastOfManyValuesSetDuringDrawsIsTheOneOnScreen) {
    constexpr int kValues = 20000;
    std::atomic<bool> done{false};
    std::thread host([&] {
        for (int i = 1; i <= kValues; ++i) {
            control->setValue(static_cast<float>(i));
        }
        done.store(true);
    });
    while (!done.load()) {
        frame->idle();
    }
    host.join();
    frame->idle();
    EXPECT_EQ(control->shown, static_cast<float>(kValues));
    EXPECT_FALSE(control->isDirty());
}

} // namespace
} // namespace toolkit
