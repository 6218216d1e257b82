// The fuzz targets: each takes one input of any bytes and drives one entry point the outside world
// reaches with it. The libFuzzer executables call them; so does the replay test, with every input
// that once broke one.
#pragma once

#include <cstdint>
#include <span>

namespace amberlow::fuzz {

using Input = std::span<const std::uint8_t>;

// The input as a preset file and as a bank file, read the way the editor's file buttons and the
// command-line host read them.
void runPresetFiles(Input input);
// A stream of host calls: dispatcher opcodes with their arguments, parameter changes and blocks of
// audio.
void runVstDispatcher(Input input);
// The input as the Linux settings store's files: the memory slots and the preferences.
void runSettingsStore(Input input);
// The input as the properties an LV2 host hands back when it restores the plug-in's state.
void runLv2State(Input input);
// A stream of pointer, wheel and key events for the editor, opened and closed among them.
void runEditorEvents(Input input);

} // namespace amberlow::fuzz
