// What the commands share: reporting a failure, finding and loading the plug-in binary, and the
// words for a preset or bank file that was refused.
#pragma once

#include "presets/file_status.h"

#include <memory>
#include <string>
#include <vector>

class HostedPlugin;
namespace CLI {
class App;
}

// Prints "amberlow COMMAND: message" on standard error and answers exitCode.
int fail(const char* command, const std::string& message, int exitCode = 1);

// The plug-in binaries built beside the host: the one a Linux host loads, whose editor opens in
// an X11 window, and the same plug-in drawing its editor into memory, needing no display.
constexpr const char* kPluginFile = "TavAmberlow.so";
constexpr const char* kHeadlessPluginFile = "TavAmberlow-headless.so";

// The plug-in binary a command works on: the one named, or builtIn beside the host when none is.
// A name of an existing file is that file, not a name looked up on the library path.
std::string pluginPath(const std::string& named, const char* builtIn = kPluginFile);
// Loads it, or reports why that failed and answers null.
std::unique_ptr<HostedPlugin> openPlugin(const std::string& path, const char* command);

// A factory program by number or name, when program names one, then each NAME=VALUE assignment;
// on failure says why in error.
bool startFrom(HostedPlugin& plugin, const std::string& program,
               const std::vector<std::string>& assignments, std::string& error);

// "PATH: reason" for a preset or bank file that could not be read or was refused.
std::string fileRefusal(FileStatus status, const std::string& path);

// The help text of a command's plug-in option.
constexpr const char* kPluginHelp = "The plug-in binary (default: TavAmberlow.so beside amberlow)";
constexpr const char* kHeadlessPluginHelp =
    "The plug-in binary (default: TavAmberlow-headless.so beside amberlow, which needs no display)";

// Adds a command whose one argument, PLUGIN, names the plug-in binary; run gets its path.
void addPluginCommand(CLI::App& app, const char* name, const char* description,
                      int (*run)(const std::string& path), int& exitCode);
