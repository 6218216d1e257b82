/*
 * Support shared by the command-line subcommands, which report failures on standard error as
 * "amberlow <command>: message" and hand an exit code back. When no plug-in path is named, one is
 * found beside the executable or in its installed folder. A plug-in is set from a factory program
 * first and from named parameter assignments after it.
 */
#include "host/commands/command_support.h"

#include "host/hosted_plugin.h"
#include "host/plugin_library.h"
#include "host/plugin_setup.h"
#include "plugin/snapshot_request.h"
#include "presets/program_records.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

// Answers exitCode, so a caller can write return fail(...).
int fail(const char* command, const std::string& message, int exitCode) {
    std::fprintf(stderr, "amberlow %s: %s\n", command, message.c_str());
    return exitCode;
}

std::string pluginPath(const std::string& named, const BuiltInPlugin& builtIn) {
    std::error_code error;
    if (named.empty()) {
        const std::string beside = executableDirectory() + builtIn.file;
        const fs::path installed =
            fs::path(executableDirectory() + builtIn.installedFolder + builtIn.file)
                .lexically_normal();
        // The copy beside the executable wins. The installed one is taken only when nothing is
        // beside it and it exists; otherwise the beside path is returned, so the load error names
        // it.
        return !fs::exists(beside, error) && fs::exists(installed, error) ? installed.string()
                                                                          : beside;
    }
    return fs::exists(named, error) ? fs::absolute(named, error).string() : named;
}

std::unique_ptr<HostedPlugin> openPlugin(const std::string& path, const char* command) {
    std::string error;
    std::unique_ptr<HostedPlugin> plugin = HostedPlugin::load(path, error);
    if (!plugin) {
        // The failure is printed here; the caller gets an empty pointer and only picks the exit
        // code.
        fail(command, error);
    }
    return plugin;
}

bool startFrom(HostedPlugin& plugin, const std::string& program,
               const std::vector<std::string>& assignments, std::string& error) {
    // An empty program skips loading, and a failed load stops before any assignment is made.
    return (program.empty() ||
            loadProgram(plugin, factoryBankRecords(), program, "the factory bank", error)) &&
           setNamedParameters(plugin, assignments, error);
}

void addZoomOption(CLI::App& command, std::optional<int>& percent) {
    command.add_option("--zoom", percent, "The editor's size in percent: 100, 150 or 200")
        ->check(CLI::IsMember({100, 150, 200}));
}

bool askEditorSize(HostedPlugin& plugin, const std::optional<int>& percent, std::string& error) {
    if (percent &&
        plugin.dispatch(effVendorSpecific, kEditorSizeRequest, *percent, nullptr, 0.0f) != 1) {
        error = "the plug-in cannot show its editor at " + std::to_string(*percent) + " %";
        return false;
    }
    return true;
}

std::string fileRefusal(FileStatus status, const std::string& path) {
    const std::string_view message = fileStatusMessage(status);
    if (!message.empty()) {
        return path + ": " + std::string(message);
    }
    std::error_code error;
    // With no message for the status, a missing file is told apart from one that exists but would
    // not open.
    return path + (fs::exists(path, error) ? ": cannot open the file" : ": no such file");
}

void addPluginCommand(CLI::App& app, const char* name, const char* description,
                      int (*run)(const std::string& path), int& exitCode) {
    // The option and the callback share this string, so it stays alive after this function
    // returns, until CLI11 parses and runs the callback; exitCode is captured by reference.
    auto plugin = std::make_shared<std::string>();
    CLI::App* command = app.add_subcommand(name, description);
    command->add_option("PLUGIN", *plugin, kPluginHelp);
    command->callback([plugin, run, &exitCode] { exitCode = run(pluginPath(*plugin)); });
}
