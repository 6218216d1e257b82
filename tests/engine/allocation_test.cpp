// Processing, suspending and resuming never allocate. Every allocation of this executable goes
// through the counting replacements (tests/support/counting_allocator.h), so it runs on its own.
#include "counting_allocator.h"
#include "tests/engine/engine_rig.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// First proves that the counter sees allocations at all, so that the zero expected below means
// something. Where malloc is counted, one malloc and free pair must count exactly once.
TEST(EngineAllocations, TheCounterSeesAllocations) {
    {
        AllocationCount c;
        ::operator delete(::operator new(sizeof(int)));
        EXPECT_GE(c.count(), 1);
    }
    if (AllocationCount::countsMalloc()) {
        AllocationCount c;
        // Calling malloc through a volatile function pointer keeps the compiler from removing or
        // merging the allocation.
        void* (*volatile viaMalloc)(std::size_t) = &std::malloc;
        std::free(viaMalloc(16));
        EXPECT_EQ(c.count(), 1);
    }
}

// For each mode, runs blocks of 1 to 4096 frames with the second channel's connections both on and
// off. Then comes a Ratio change, a suspend and resume at a new rate, and a mono input. Ratio 2
// and full channel use are restored before the next mode.
template <typename T> void runEveryMode(EngineRig<T>& rig) {
    for (int mode : {kModeOff, kModeClear, kModeValve}) {
        rig.values.processMode = mode;
        for (int block : {1, 7, 64, 512, 4096}) {
            rig.run(block);
            rig.run(block, false, false);
        }
        rig.values.ratioIndex = 9;
        rig.run(333);
        rig.values.ratioIndex = 2;
        rig.engine.suspend();
        rig.engine.resume(96000.0);
        rig.engine.setChannelUse(false, true);
        rig.run(100);
        rig.engine.setChannelUse(true, true);
    }
}

TEST(EngineAllocations, NoneWhileProcessing) {
    EngineRig<float> single(kModeClear);
    EngineRig<double> twice(kModeClear);
    single.feed(whiteNoise<float>(8192, 1.0));
    twice.feed(whiteNoise<double>(8192, 1.0));

    // The counter starts only after both rigs are built and fed, so only processing is counted.
    AllocationCount c;
    runEveryMode(single);
    runEveryMode(twice);
    EXPECT_EQ(c.count(), 0);
}

} // namespace
