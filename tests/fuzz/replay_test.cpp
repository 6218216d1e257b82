// The fuzz inputs of the targets every platform builds.
#include "replay_fixtures.h"

namespace amberlow::fuzz {

TEST(FuzzReplay, PresetFiles) {
    replayFixtures("preset_files", runPresetFiles);
}

TEST(FuzzReplay, VstDispatcher) {
    replayFixtures("vst_dispatcher", runVstDispatcher);
}

} // namespace amberlow::fuzz
