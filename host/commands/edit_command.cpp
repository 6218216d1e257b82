// amberlow edit: the plug-in's editor in a window of its own, as a DAW opens it, so that the
// panel can be tried without one; given an audio file, the settings the window closes with are
// then rendered into a new file.
#include "host/commands/command_support.h"
#include "host/commands/commands.h"
#include "host/commands/editor_window.h"
#include "host/hosted_plugin.h"
#include "host/plugin_setup.h"
#include "presets/preset_files.h"

#include <CLI/CLI.hpp>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kEditCommand = "edit";

// Filled by the parser; output stays empty until edit gives it a default, and only when an input
// is named.
struct EditOptions {
    std::string input;
    std::string output;
    std::string plugin;
    std::string program;
    std::vector<std::string> assignments;
    std::optional<int> zoom;
};

// The output beside the input: "take.wav" gives "take-amberlow.wav".
std::string defaultOutput(const std::string& input) {
    // replace_filename keeps the folder: "music/take.wav" gives "music/take-amberlow.wav", and
    // "take" with no extension gives "take-amberlow".
    fs::path path(input);
    return path.replace_filename(path.stem().string() + "-amberlow" + path.extension().string())
        .string();
}

// Runs the render command on the input with the settings of the preset file.
int renderWith(const EditOptions& options, const fs::path& presetFile) {
    // A separate App holding only the render subcommand, so the settings are rendered with exactly
    // the options and checks a typed render command would get; its callback stores the result in
    // this exitCode.
    CLI::App app;
    int exitCode = 0;
    addRenderCommand(app, exitCode);
    std::vector<std::string> arguments{"render", options.input, options.output, "--preset-file",
                                       presetFile.string()};
    // --plugin is passed only when given, so render resolves the default binary itself in the same
    // way edit did.
    if (!options.plugin.empty()) {
        arguments.insert(arguments.end(), {"--plugin", options.plugin});
    }
    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    // Parsing runs the render subcommand's callback, which does the whole render before parse
    // returns.
    app.parse(reversed);
    return exitCode;
}

int edit(EditOptions& options) {
    std::error_code fileError;
    if (!options.input.empty()) {
        // A missing path and a directory both answer false here and end with code 2 before any
        // plug-in is loaded.
        if (!fs::is_regular_file(options.input, fileError)) {
            return fail(kEditCommand, options.input + ": no such file", 2);
        }
        if (options.output.empty()) {
            options.output = defaultOutput(options.input);
        }
    }
    std::unique_ptr<HostedPlugin> plugin = openPlugin(pluginPath(options.plugin), kEditCommand);
    if (!plugin) {
        return 1;
    }
    std::string error;
    // The program and the assignments are the user's request, so their refusal answers 2, not 1.
    if (!startFrom(*plugin, options.program, options.assignments, error)) {
        return fail(kEditCommand, error, 2);
    }
    // keepOpen always answers true, so only the user closing the window ends the editor.
    if (!showEditor(
            *plugin, options.zoom, [] { return true; }, error)) {
        return fail(kEditCommand, error);
    }
    // Without IN the command ends when the window closes and the settings it closed with are not
    // written anywhere.
    if (options.input.empty()) {
        return 0;
    }
    // The process id keeps concurrent runs apart, e.g. "amberlow-edit-4242.tvp" in the temporary
    // folder.
    const fs::path presetFile =
        fs::temp_directory_path(fileError) / ("amberlow-edit-" + std::to_string(getpid()) + ".tvp");
    // currentRecord reads the settings as they were when the window closed.
    if (writePresetFile(presetFile, currentRecord(*plugin)) != FileStatus::Ok) {
        return fail(kEditCommand, presetFile.string() + ": cannot write the settings");
    }
    const int exitCode = renderWith(options, presetFile);
    // The temporary preset is removed whatever the render answered; a failed removal is only
    // recorded in fileError.
    fs::remove(presetFile, fileError);
    return exitCode;
}

} // namespace

void addEditCommand(CLI::App& app, int& exitCode) {
    // The options live in a shared_ptr so the callback, which outlives this function, keeps them;
    // exitCode is captured by reference and must outlive the parse.
    auto options = std::make_shared<EditOptions>();
    CLI::App* command = app.add_subcommand(
        "edit", "Open the plug-in's editor in a window; given an audio file, render it with the "
                "settings the window is closed with");
    command->add_option("IN", options->input, "An audio file to process when the window closes");
    command->add_option("--output", options->output,
                        "The audio file to write (default: IN's name with -amberlow added)");
    command->add_option("--program", options->program,
                        "A factory program to start from, by number (0 to 32) or name");
    command->add_option("--set", options->assignments,
                        "NAME=VALUE: a parameter by name, a normalised or a display value "
                        "(repeatable)");
    addZoomOption(*command, options->zoom);
    command->add_option("--plugin", options->plugin, kPluginHelp);
    command->callback([options, &exitCode] { exitCode = edit(*options); });
}
