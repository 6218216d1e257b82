// The names the LV2 build goes by: the plug-in, its presets, its editor's UI and the keys of its
// saved state, all under the vendor's domain.
#pragma once

namespace amberlow::lv2 {

#define AMBERLOW_LV2_URI "https://tav-soundlabs.de/lv2/amberlow"

constexpr const char* kPluginUri = AMBERLOW_LV2_URI;
// Taken by the editor's UI, which lives in the same bundle.
constexpr const char* kUiUri = AMBERLOW_LV2_URI "#ui";
// Factory preset n (1 to 32) is this followed by n in two digits: "#preset-01".
constexpr const char* kPresetUriPrefix = AMBERLOW_LV2_URI "#preset-";

// The saved state: its layout's version, the 33 program records as a bank file holds them, and
// the current program's index. A factory preset's state holds only the program's name.
constexpr const char* kStateVersionKey = AMBERLOW_LV2_URI "#stateVersion";
constexpr const char* kStateBankKey = AMBERLOW_LV2_URI "#bank";
constexpr const char* kStateProgramKey = AMBERLOW_LV2_URI "#currentProgram";
constexpr const char* kStateProgramNameKey = AMBERLOW_LV2_URI "#programName";
// The stereo port groups are this followed by the group's symbol: "#in".
constexpr const char* kPortGroupUriPrefix = AMBERLOW_LV2_URI "#";

#undef AMBERLOW_LV2_URI

} // namespace amberlow::lv2
