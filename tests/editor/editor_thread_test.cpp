// A host automating from its own thread while the user opens, idles and closes the window: the
// editor only records what changed, and idle on the user-interface thread applies it. Run under
// the thread sanitizer by the "thread" flavour.
#include "editor_fixture.h"

#include "editor/controls/anim_knob3.h"
#include "toolkit/controls/option_menu.h"
#include "toolkit/controls/text_edit.h"

#include <atomic>
#include <chrono>
#include <future>
#include <string>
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

TEST_F(EditorThreads, AHostRenameFromAnotherThreadShowsAfterTheNextIdlePass) {
    ASSERT_TRUE(open());
    std::atomic<bool> done{false};
    std::thread renames([&] {
        for (int i = 0; !done.load(std::memory_order_relaxed); ++i) {
            std::string name = "Host name " + std::to_string(i % 10);
            dispatch(effSetProgramName, 0, 0, name.data());
        }
        char last[] = "Last host name";
        dispatch(effSetProgramName, 0, 0, last);
    });
    for (int pass = 0; pass < 200; ++pass) {
        idle();
    }
    done.store(true, std::memory_order_relaxed);
    renames.join();
    EXPECT_NE(editor().nameField()->text(), "Last host name") << "only recorded so far";
    idle();
    EXPECT_EQ(editor().nameField()->text(), "Last host name");
    EXPECT_EQ(text(effGetProgramName), "Last host name");
    char entry[256] = {};
    editor().programMenu()->getEntry(0, entry);
    EXPECT_STREQ(entry, "Last host name");

    // On the interface thread the rename shows at once.
    char own[] = "Renamed on this thread";
    dispatch(effSetProgramName, 0, 0, own);
    EXPECT_EQ(editor().nameField()->text(), own);
    EXPECT_EQ(text(effGetProgramName), own);
}

TEST_F(EditorThreads, TheHostsProgramCallTakesNoLockAndTheWindowLearnsOfItInTheIdlePass) {
    ASSERT_TRUE(open());
    // The working program as a host's session left it, unlike what the engine and knob run with.
    effect().program(0).setParameter(kTime, 0.9f);
    std::future<void> call;
    {
        const auto held = editor().holdEveryLock();
        // As a host's audio thread makes it.
        call = std::async(std::launch::async, [this] { dispatch(effSetProgram, 0, 0); });
        // Far longer than the call takes; a call waiting for the lock would wait for ever.
        EXPECT_EQ(call.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    }
    call.wait();
    EXPECT_FLOAT_EQ(get(kTime), 0.9f);
    idle();
    EXPECT_FLOAT_EQ(editor().knobFor(kTime)->getValue(), 0.9f);
}

} // namespace
