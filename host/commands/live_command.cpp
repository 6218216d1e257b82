// amberlow live: the plug-in as a JACK client, for live audio without a DAW, with its editor in a
// window of its own. The settings it ends with are kept for the next start.
#include "host/commands/command_support.h"
#include "host/commands/commands.h"
#include "host/commands/editor_window.h"
#include "host/commands/settings_options.h"
#include "host/hosted_plugin.h"
#include "host/live/jack_live_client.h"
#include "host/live/live_console.h"
#include "host/platform/stop_request.h"
#include "host/plugin_setup.h"
#include "presets/platform/posix/file_settings_store.h"
#include "presets/preset_files.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;

namespace {

constexpr const char* kLiveCommand = "live";
// Beside the plug-in's own settings.
constexpr const char* kKeptSettingsFile = "live.tvp";
constexpr std::chrono::milliseconds kWatchInterval{30};

struct LiveOptions {
    std::string name = "amberlow";
    std::string plugin;
    SettingsOptions settingsFrom;
    std::string save;
    std::vector<std::string> sources;
    std::vector<std::string> destinations;
    std::optional<int> zoom;
    bool connect = false;
    bool noGui = false;
    bool quiet = false;
};

std::optional<fs::path> keptSettingsFile() {
    const std::optional<fs::path> folder =
        settingsDirectory(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    return folder ? std::optional(*folder / kKeptSettingsFile) : std::nullopt;
}

// Starts from the settings the last run ended with, when there are any.
void loadKeptSettings(HostedPlugin& plugin) {
    std::error_code error;
    const std::optional<fs::path> file = keptSettingsFile();
    std::string refusal;
    if (file && fs::exists(*file, error) && !loadPresetFile(plugin, file->string(), refusal)) {
        std::fprintf(stderr, "amberlow live: not starting from the last settings: %s\n",
                     refusal.c_str());
    }
}

// Keeps the settings for the next start, and writes them where --save asks; false when the latter
// failed.
bool saveSettings(HostedPlugin& plugin, const std::string& save) {
    const FileRecord record = currentRecord(plugin);
    if (const std::optional<fs::path> file = keptSettingsFile()) {
        std::error_code error;
        fs::create_directories(file->parent_path(), error);
        if (writePresetFile(*file, record) != FileStatus::Ok) {
            std::fprintf(stderr, "amberlow live: cannot keep the settings in %s\n", file->c_str());
        }
    }
    if (!save.empty() && writePresetFile(save, record) != FileStatus::Ok) {
        fail(kLiveCommand, save + ": cannot write the settings");
        return false;
    }
    return true;
}

// Runs until the user closes the window or asks to stop, or the server goes away; false, with the
// reason in error, when the editor could not be shown.
bool runUntilStopped(const LiveOptions& options, HostedPlugin& plugin, const JackLiveClient& client,
                     std::string& error) {
    LiveConsole console(options.quiet);
    const auto keepRunning = [&] {
        console.update(client, plugin);
        return !stopRequested() && !client.ended();
    };
    if (!options.noGui) {
        return showEditor(plugin, options.zoom, keepRunning, error);
    }
    while (keepRunning()) {
        std::this_thread::sleep_for(kWatchInterval);
    }
    return true;
}

int live(const LiveOptions& options) {
    std::unique_ptr<HostedPlugin> plugin = openPlugin(pluginPath(options.plugin), kLiveCommand);
    if (!plugin) {
        return 1;
    }
    loadKeptSettings(*plugin);
    std::string error;
    if (!applySettings(*plugin, options.settingsFrom, error)) {
        return fail(kLiveCommand, error, 2);
    }
    std::unique_ptr<JackLiveClient> client = JackLiveClient::open(options.name, *plugin, error);
    if (!client || !client->activate(error)) {
        return fail(kLiveCommand, error);
    }
    // --connect takes the system's ports for the side that --in or --out does not name.
    const auto portsFor = [&](const std::vector<std::string>& named, bool capture) {
        return named.empty() && options.connect ? client->systemPorts(capture) : named;
    };
    if (!client->connect(portsFor(options.sources, true), portsFor(options.destinations, false),
                         error)) {
        return fail(kLiveCommand, error);
    }
    std::fprintf(stderr, "amberlow live: JACK client '%s', %.0f Hz, %d frames%s\n",
                 client->name().c_str(), client->sampleRate(), client->bufferSize(),
                 options.noGui ? "; Ctrl+C ends it" : "; close the window to end it");
    watchStopRequests();
    const bool shown = runUntilStopped(options, *plugin, *client, error);
    // Read once: the server may go away while the client is ending.
    const bool serverGone = client->ended();
    const std::string endReason = client->endReason();
    std::fprintf(stderr,
                 "amberlow live: processed %lld frames (%.1f s) from the server's frame %u, "
                 "%ld xruns\n",
                 client->framesProcessed(),
                 static_cast<double>(client->framesProcessed()) / client->sampleRate(),
                 static_cast<unsigned>(client->firstFrameTime()), client->xruns());
    client.reset();
    const bool saved = saveSettings(*plugin, options.save);
    if (!shown) {
        return fail(kLiveCommand, error);
    }
    if (serverGone) {
        return fail(kLiveCommand, "the JACK server went away" +
                                      (endReason.empty() ? std::string() : ": " + endReason));
    }
    return saved ? 0 : 1;
}

} // namespace

void addLiveCommand(CLI::App& app, int& exitCode) {
    auto options = std::make_shared<LiveOptions>();
    CLI::App* command = app.add_subcommand(
        "live", "Run the plug-in live as a JACK client, with its editor in a window");
    command->footer("The settings it ends with are kept for the next start; the options below "
                    "apply on top of them.");
    command->add_option("--name", options->name, "The JACK client's name")->capture_default_str();
    addSettingsOptions(*command, options->settingsFrom);
    command->add_flag("--connect", options->connect,
                      "Connect the inputs to the system's capture ports and the outputs to its "
                      "playback ports");
    command->add_option("--in", options->sources,
                        "A port to connect an input from, in order (repeatable)");
    command->add_option("--out", options->destinations,
                        "A port to connect an output to, in order (repeatable)");
    command->add_option("--save", options->save,
                        "Write the settings it ends with into a preset file (.tvp)");
    command->add_flag("--no-gui", options->noGui, "Run without the editor");
    command->add_flag("--quiet", options->quiet, "Show no levels on the terminal");
    addZoomOption(*command, options->zoom);
    command->add_option("--plugin", options->plugin, kPluginHelp);
    command->callback([options, &exitCode] { exitCode = live(*options); });
}
