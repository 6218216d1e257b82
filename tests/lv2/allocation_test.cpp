// The plug-in's run allocates nothing: taking port changes, processing, reporting the meter and
// asking the host to redraw the inline display. Every allocation of this executable goes through
// the counting replacements (tests/support/counting_allocator.h), so it runs on its own.
#include "counting_allocator.h"
#include "memory_settings_store.h"
#include "plugin/lv2/lv2_compressor.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace lv2 = amberlow::lv2;

namespace {

TEST(Lv2Allocations, NoneInRun) {
    int redraws = 0;
    // The host's redraw request only counts into redraws, so the test can show that run reached
    // the inline display.
    const lv2::InlineDisplayQueueDraw queueDraw{&redraws,
                                                [](void* handle) { ++*static_cast<int*>(handle); }};
    lv2::Lv2Compressor::HostFeatures host;
    host.queueDraw = &queueDraw;
    MemorySettingsStore settings;
    lv2::Lv2Compressor instance(48000.0, host, settings);
    // One value per parameter port, indexed by port index minus kProcessPort.
    std::array<float, lv2::kNumPorts> controls{2.0f, 3.0f, 5.0f, 5.0f, 0.0f};
    std::vector<float> left(4096);
    std::vector<float> right(4096);
    for (std::size_t i = 0; i < left.size(); ++i) {
        left[i] = right[i] = static_cast<float>(0.8 * std::sin(0.06 * static_cast<double>(i)));
    }
    instance.connectPort(lv2::kInputLeft, left.data());
    instance.connectPort(lv2::kInputRight, right.data());
    // Outputs share the input buffers, so processing runs in place.
    instance.connectPort(lv2::kOutputLeft, left.data());
    instance.connectPort(lv2::kOutputRight, right.data());
    for (const lv2::Port& port : lv2::parameterPorts()) {
        instance.connectPort(port.index, &controls[port.index - lv2::kProcessPort]);
    }
    float reduction = 0.0f;
    instance.connectPort(lv2::kGainReductionPort, &reduction);
    instance.activate();

    {
        // Proves the counting replacements are in effect, without which the zero below would pass
        // trivially.
        AllocationCount counterWorks;
        ::operator delete(::operator new(sizeof(int)));
        ASSERT_GE(counterWorks.count(), 1);
    }
    // Counting starts only here, so the setup's allocations are left out.
    AllocationCount count;
    for (int pass = 0; pass < 40; ++pass) {
        // Compression cycles through 0 to 10 and process through 0 to 2, so every pass makes run
        // take port changes.
        controls[lv2::kCompressionPort - lv2::kProcessPort] = static_cast<float>(pass % 11);
        controls[lv2::kProcessPort - lv2::kProcessPort] = static_cast<float>(pass % 3);
        // Empty, single-frame and odd-length blocks as well as the full 4096-frame buffer.
        for (const std::uint32_t frames : {0u, 1u, 333u, 4096u}) {
            instance.run(frames);
        }
    }
    EXPECT_EQ(count.count(), 0);
    EXPECT_GT(redraws, 0);
    instance.deactivate();
}

} // namespace
