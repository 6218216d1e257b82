// What the commands share: reporting a failure, finding and loading the plug-in binary, and the
// words for a preset or bank file that was refused.
#pragma once

#include "presets/file_status.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class HostedPlugin;
namespace CLI {
class App;
}

// Prints "amberlow COMMAND: message" on standard error and answers exitCode.
int fail(const char* command, const std::string& message, int exitCode = 1);

// A plug-in binary built beside the host, and the folder, relative to the host's, that the
// Debian package installs it in.
struct BuiltInPlugin {
    const char* file;
    const char* installedFolder;
};
// The one a Linux host loads (installed where Linux hosts look for VST 2.x plug-ins), whose editor
// opens in an X11 window, and the same plug-in drawing its editor into memory, needing no display
// (installed as the host's own).
constexpr BuiltInPlugin kPlugin{"TavAmberlow.so", "../lib/vst/"};
constexpr BuiltInPlugin kHeadlessPlugin{"TavAmberlow-headless.so", "../lib/amberlow/"};

// The plug-in binary a command works on: the one named, or when none is, builtIn beside the host,
// else where the package installs it. A name of an existing file is that file, not a name looked
// up on the library path.
std::string pluginPath(const std::string& named, const BuiltInPlugin& builtIn = kPlugin);
// Loads it, or reports why that failed and answers null.
std::unique_ptr<HostedPlugin> openPlugin(const std::string& path, const char* command);

// A factory program by number or name, when program names one, then each NAME=VALUE assignment;
// on failure says why in error.
bool startFrom(HostedPlugin& plugin, const std::string& program,
               const std::vector<std::string>& assignments, std::string& error);

// Adds --zoom PERCENT, the size the editor opens at (100, 150 or 200).
void addZoomOption(CLI::App& command, std::optional<int>& percent);
// Asks the plug-in to show its editor at percent, when one is given; false, saying why in
// error, when the plug-in refuses.
bool askEditorSize(HostedPlugin& plugin, const std::optional<int>& percent, std::string& error);

// "PATH: reason" for a preset or bank file that could not be read or was refused.
std::string fileRefusal(FileStatus status, const std::string& path);

// The help text of a command's plug-in option.
constexpr const char* kPluginHelp =
    "The plug-in binary (default: TavAmberlow.so beside amberlow, else in ../lib/vst from it)";
constexpr const char* kHeadlessPluginHelp = "The plug-in binary (default: TavAmberlow-headless.so, "
                                            "which needs no display, beside amberlow, "
                                            "else in ../lib/amberlow from it)";

// Adds a command whose one argument, PLUGIN, names the plug-in binary; run gets its path.
void addPluginCommand(CLI::App& app, const char* name, const char* description,
                      int (*run)(const std::string& path), int& exitCode);
