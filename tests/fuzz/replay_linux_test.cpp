// The fuzz inputs of the targets of the Linux build: its settings files, its LV2 plug-in and the
// editor on the headless back end.
#include "replay_fixtures.h"

namespace amberlow::fuzz {

TEST(FuzzReplay, SettingsStore) {
    replayFixtures("settings_store", runSettingsStore);
}

TEST(FuzzReplay, Lv2State) {
    replayFixtures("lv2_state", runLv2State);
}

TEST(FuzzReplay, EditorEvents) {
    replayFixtures("editor_events", runEditorEvents);
}

} // namespace amberlow::fuzz
