// amberlow snapshot: the editor as a host opens it, written to a PNG file by the plug-in.
#include "host/commands/command_support.h"
#include "host/commands/commands.h"
#include "host/hosted_plugin.h"
#include "plugin/snapshot_request.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

constexpr const char* kSnapshotCommand = "snapshot";

struct SnapshotOptions {
    std::string output;
    std::string plugin;
    std::string program;
    std::vector<std::string> assignments;
    std::optional<double> meterDb;
    std::optional<int> zoom;
    bool about = false;
};

// Opens the editor as a host does, idles it once and asks the plug-in for its picture.
int takeSnapshot(HostedPlugin& plugin, const SnapshotOptions& options) {
    std::string error;
    // At its own size unless asked: the picture does not follow the user's choice for hosts.
    if (!askEditorSize(plugin, options.zoom.value_or(100), error)) {
        return fail(kSnapshotCommand, error);
    }
    ERect* rect = nullptr;
    if (plugin.dispatch(effEditGetRect, 0, 0, &rect) == 0 || !rect) {
        return fail(kSnapshotCommand, "the plug-in has no editor");
    }
    // The headless back end gives a parent window it does not know a window of its own.
    int parentWindow = 0;
    if (plugin.dispatch(effEditOpen, 0, 0, &parentWindow) == 0) {
        return fail(kSnapshotCommand, "the editor did not open");
    }
    plugin.dispatch(effEditIdle);
    VstIntPtr flags = options.about ? kSnapshotAbout : 0;
    float meterGain = 1.0f;
    if (options.meterDb) {
        flags |= kSnapshotMeterGain;
        meterGain = static_cast<float>(std::pow(10.0, *options.meterDb / 20.0));
    }
    const bool written = plugin.dispatch(effVendorSpecific, kSnapshotRequest, flags,
                                         const_cast<char*>(options.output.c_str()), meterGain) == 1;
    plugin.dispatch(effEditClose);
    if (!written) {
        return fail(kSnapshotCommand, options.output + ": cannot write the picture");
    }
    std::printf("wrote %s (%d x %d)\n", options.output.c_str(), rect->right - rect->left,
                rect->bottom - rect->top);
    return 0;
}

int snapshot(const SnapshotOptions& options) {
    std::unique_ptr<HostedPlugin> plugin =
        openPlugin(pluginPath(options.plugin, kHeadlessPlugin), kSnapshotCommand);
    if (!plugin) {
        return 1;
    }
    std::string error;
    if (!startFrom(*plugin, options.program, options.assignments, error)) {
        return fail(kSnapshotCommand, error, 2);
    }
    return takeSnapshot(*plugin, options);
}

} // namespace

void addSnapshotCommand(CLI::App& app, int& exitCode) {
    auto options = std::make_shared<SnapshotOptions>();
    CLI::App* command = app.add_subcommand(
        "snapshot", "Draw the plug-in's editor, as a host opens it, into a PNG file");
    command->add_option("OUT", options->output, "The picture (.png) to write")->required();
    command->add_option("--program", options->program,
                        "A factory program, by number (0 to 32) or name");
    command->add_option("--set", options->assignments,
                        "NAME=VALUE: a parameter by name, a normalised or a display value "
                        "(repeatable)");
    command
        ->add_option("--meter", options->meterDb,
                     "The gain reduction the meter shows, in dB (0 or below, e.g. -6)")
        ->check(CLI::Range(-200.0, 0.0));
    command->add_flag("--about", options->about, "Show the about screen");
    addZoomOption(*command, options->zoom);
    command->add_option("--plugin", options->plugin, kHeadlessPluginHelp);
    command->callback([options, &exitCode] { exitCode = snapshot(*options); });
}
