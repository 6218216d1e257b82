// A host automating from its own thread while the user opens, idles and closes the window: the
// editor only records what changed, and idle on the user-interface thread applies it. Run under
// the thread sanitizer by the "thread" flavour.
#include "editor_fixture.h"

#include "editor/controls/anim_knob3.h"

#include <atomic>
#include <thread>

namespace {

using EditorThreads = EditorTest;

TEST_F(EditorThreads, AutomationFromAnotherThreadWhileTheWindowOpensAndCloses) {
    std::atomic<bool> done{false};
    std::thread automation([&] {
        for (int i = 0; !done.load(std::memory_order_relaxed); ++i) {
            set(kTime, static_cast<float>(i % 21) / 20.0f);
            set(kProcess, static_cast<float>(i % 3) / 2.0f);
            set(kSpare9, 0.3f);
            editor().resetMeter();
        }
    });
    int opened = 0;
    for (int cycle = 0; cycle < 8; ++cycle) {
        if (open()) {
            ++opened;
            for (int pass = 0; pass < 5; ++pass) {
                idle();
            }
        }
        close();
    }
    done.store(true, std::memory_order_relaxed);
    automation.join();
    EXPECT_EQ(opened, 8);

    // Once the other thread is quiet, the next window and idle show the effect's last values.
    set(kTime, 0.25f);
    ASSERT_TRUE(open());
    idle();
    EXPECT_FLOAT_EQ(editor().knobFor(kTime)->getValue(), 0.25f);
}

} // namespace
