// The host's view of preset and bank files.
#include "host/commands/command_support.h"
#include "host/commands/commands.h"
#include "host/commands/control_table.h"
#include "host/hosted_plugin.h"
#include "host/plugin_setup.h"
#include "host/program_file.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <vector>

namespace {

constexpr const char* kShowCommand = "show";

struct ShowOptions {
    std::vector<std::string> files;
    std::string plugin;
};

// Prints one header line with the path and the file's kind, then one row per record. For a full
// file each record is loaded into the plug-in before its row is printed, so the row shows the
// values as the plug-in itself displays them. A names-only file prints only the names, with the
// value columns turned off.
void printFile(HostedPlugin& plugin, const std::string& path, const ProgramFile& file) {
    std::printf("%s: %s%s\n", path.c_str(), file.isBank ? "bank" : "preset",
                file.namesOnly ? " (names only)" : "");
    printControlHeader(plugin, !file.namesOnly);
    for (std::size_t r = 0; r < file.records.size(); ++r) {
        if (!file.namesOnly) {
            loadFileRecord(plugin, file.records[r]);
        }
        printControlRow(plugin, static_cast<int>(r), file.records[r].name, !file.namesOnly);
    }
}

// Shows every file it can; a file that cannot be shown is reported and the next one shown.
int show(const ShowOptions& options) {
    // If the plug-in cannot be opened, the command returns 1 without trying any file.
    std::unique_ptr<HostedPlugin> plugin = openPlugin(pluginPath(options.plugin), kShowCommand);
    if (!plugin) {
        return 1;
    }
    int exitCode = 0;
    for (std::size_t i = 0; i < options.files.size(); ++i) {
        const std::string& path = options.files[i];
        const ProgramFile file = readProgramFile(path);
        if (file.status != FileStatus::Ok) {
            // The failure sets the exit code to fail's result, but the loop goes on to the next
            // file.
            exitCode = fail(kShowCommand, fileRefusal(file.status, path));
            continue;
        }
        // The blank line separates the files. It depends on the index, not on whether an earlier
        // file was printed.
        if (i > 0) {
            std::printf("\n");
        }
        printFile(*plugin, path, file);
    }
    return exitCode;
}

} // namespace

void addShowCommand(CLI::App& app, int& exitCode) {
    // The options live in a shared_ptr so that the callback, which CLI11 runs after parsing, can
    // still reach them once this function has returned. exitCode is captured by reference, so it
    // must outlive the parse.
    auto options = std::make_shared<ShowOptions>();
    CLI::App* command = app.add_subcommand(
        "show",
        "Show preset (.tvp) and bank (.tvb) files: names and controls as the plug-in shows them");
    command->add_option("FILE", options->files, "Preset or bank files")->required();
    command->add_option("--plugin", options->plugin, kPluginHelp);
    command->callback([options, &exitCode] { exitCode = show(*options); });
}
