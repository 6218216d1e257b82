// The Turtle files of the LV2 bundle, made from the port table, the parameter set's names and
// display texts and the factory programs, so that what hosts read of the plug-in is what its code
// does.
#pragma once

#include <string>

namespace amberlow::lv2 {

// The file names inside the bundle.
inline constexpr const char* kManifestFile = "manifest.ttl";
inline constexpr const char* kPluginFile = "TavAmberlow.ttl";
inline constexpr const char* kPresetsFile = "presets.ttl";
// The licence's text, which the plug-in's description names.
inline constexpr const char* kLicenceFile = "LICENSE";

// What every host reads first: the plug-in, its editor's UI and their binary (a file name in the
// bundle) and its presets, each pointing at the file that describes it.
std::string manifestTurtle(const std::string& binaryFile);
// The plug-in: identity, maintainer, licence, version, features, and its ports with their groups,
// ranges, defaults, units, names and comments; and its editor's UI with the features it needs and
// uses and the ports it is told of.
std::string pluginTurtle();
// The 32 factory presets as port values.
std::string presetsTurtle();

} // namespace amberlow::lv2
