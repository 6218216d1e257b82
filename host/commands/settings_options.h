// The options that choose the plug-in's settings, as the commands that run audio take them: a
// program of the factory bank or of a bank file, or a preset file, then single parameters.
#pragma once

#include <string>
#include <vector>

class HostedPlugin;
namespace CLI {
class App;
}

struct SettingsOptions {
    std::string program;
    std::string presetFile;
    std::string bankFile;
    std::vector<std::string> assignments;
};

// Adds --program, --bank, --preset-file (or --preset) and --set.
void addSettingsOptions(CLI::App& command, SettingsOptions& options);
// Puts the plug-in into the settings the options ask for; on failure says why in error.
bool applySettings(HostedPlugin& plugin, const SettingsOptions& options, std::string& error);
// Loads a preset file's program into the plug-in; on failure says why in error.
bool loadPresetFile(HostedPlugin& plugin, const std::string& path, std::string& error);
