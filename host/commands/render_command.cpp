/*
 * Renders an audio file through the plug-in. Checking comes first: the resolved plug-in path goes
 * into a check that no output lands on a file the render reads. Then the input is opened, an
 * output format is chosen, the plug-in is loaded and set up, and the audio writer and optional
 * plot file are opened. PluginRenderer pulls blocks from the reader and hands each input and
 * output pair to meters, a level trace, a progress line and the writer. The plot is drawn and
 * committed only after the audio file is committed, and levels are printed last.
 */
#include "engine/parameter_ids.h"
#include "host/audio/audio_reader.h"
#include "host/audio/audio_writer.h"
#include "host/audio/level_meter.h"
#include "host/audio/level_plot.h"
#include "host/audio/level_trace.h"
#include "host/audio/output_format.h"
#include "host/commands/command_support.h"
#include "host/commands/commands.h"
#include "host/commands/control_table.h"
#include "host/commands/settings_options.h"
#include "host/hosted_plugin.h"
#include "host/plugin_setup.h"
#include "host/render.h"
#include "presets/file_bytes.h"
#include "presets/preset_files.h"
#include "presets/program_records.h"

#include <CLI/CLI.hpp>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

namespace {

constexpr const char* kRenderCommand = "render";

// Filled by the parser; plugin is replaced by the resolved path before any check.
struct RenderOptions {
    std::string input;
    std::string output;
    std::string plugin;
    std::string plot;
    SettingsOptions settingsFrom;
    RenderSettings settings;
};

// path is a reference into the options, so its address tells which option it is; a NamedPath must
// not outlive those options.
struct NamedPath {
    const char* what;
    const std::string& path;
};

// Why an output may not be written where it is asked to go: onto a file the render reads (the
// input, a preset or bank file, the plug-in), even through a link or another spelling of its path,
// or onto the other output. Empty when it may.
std::string sameFileRefusal(const RenderOptions& options) {
    // The output is also listed among the inputs so the plot is checked against it; the address
    // test below keeps the output from being compared with itself.
    const NamedPath inputs[] = {{"the input", options.input},
                                {"the preset file", options.settingsFrom.presetFile},
                                {"the bank", options.settingsFrom.bankFile},
                                {"the plug-in", options.plugin},
                                {"the output", options.output}};
    const NamedPath outputs[] = {{"the output", options.output}, {"the plot", options.plot}};
    for (const auto& output : outputs) {
        for (const auto& input : inputs) {
            std::error_code error;
            // equivalent fails with an error when either path does not exist, so a not-yet-created
            // output is never refused; every other failure to compare is also let through.
            if (!output.path.empty() && !input.path.empty() && &input.path != &output.path &&
                std::filesystem::equivalent(output.path, input.path, error) && !error) {
                // E.g. "the plot a.png is the same file as the output a.png; choose another file".
                return std::string(output.what) + " " + output.path + " is the same file as " +
                       input.what + " " + input.path + "; choose another file";
            }
        }
    }
    return {};
}

// Long renders show their progress on a terminal.
class Progress {
public:
    // Shown only when standard error is a terminal and the input is longer than 20 seconds, e.g.
    // more than 882000 frames at 44100 Hz.
    Progress(long long frames, int sampleRate)
        : frames_(frames), shown_(isatty(STDERR_FILENO) &&
                                  frames > kLongSeconds * static_cast<long long>(sampleRate)) {}
    void advance(long frames) {
        done_ += frames;
        // The divisor is at least 1, so an input whose reader reports 0 frames does not divide by
        // zero.
        const int percent = static_cast<int>(100 * done_ / std::max(1LL, frames_));
        // A line is printed only when the whole percentage changes, and the line ends once it
        // reaches 100.
        if (shown_ && percent != last_) {
            last_ = percent;
            std::fprintf(stderr, "\rprocessing %3d%%%s", percent, percent >= 100 ? "\n" : "");
        }
    }

private:
    static constexpr long long kLongSeconds = 20;
    long long frames_;
    bool shown_;
    long long done_ = 0;
    int last_ = -1;
};

PlotLabels plotLabels(HostedPlugin& plugin) {
    // The program name, the control summary and the output control's display read as a number:
    // strtod takes its leading number and gives 0 when the text starts with none.
    return {plugin.text(effGetProgramName), controlSummary(plugin),
            std::strtod(plugin.text(effGetParamDisplay, kOutput).c_str(), nullptr)};
}

void printLevels(const char* what, const LevelMeter& levels) {
    std::printf("%s peak %7.2f dBFS, RMS %7.2f dBFS\n", what, levels.peakDb(), levels.rmsDb());
}

int render(RenderOptions& options) {
    // Resolved first so the same-file check compares against the binary actually loaded.
    options.plugin = pluginPath(options.plugin);
    if (const std::string refusal = sameFileRefusal(options); !refusal.empty()) {
        return fail(kRenderCommand, refusal, 2);
    }
    AudioReader reader(options.input);
    if (!reader.error().empty()) {
        return fail(kRenderCommand, reader.error());
    }
    std::string error;
    // The output format defaults to the input's format and channel count unless the output's
    // extension names another.
    const std::optional<int> format =
        outputFormatFor(options.output, reader.format(), reader.channels(), error);
    if (!format) {
        return fail(kRenderCommand, error);
    }
    std::unique_ptr<HostedPlugin> plugin = openPlugin(options.plugin, kRenderCommand);
    if (!plugin) {
        return 1;
    }
    // A refused preset, bank or assignment is the user's request, so it answers 2.
    if (!applySettings(*plugin, options.settingsFrom, error)) {
        return fail(kRenderCommand, error, 2);
    }
    // Opened only after the settings are accepted, with the input's channel count and sample rate.
    AudioWriter writer(options.output, *format, reader.channels(), reader.sampleRate());
    if (!writer.error().empty()) {
        return fail(kRenderCommand, writer.error());
    }
    std::optional<FileReplacement> plotFile;
    if (!options.plot.empty()) {
        // Opened before the render so a plot that cannot be written fails before any processing;
        // the drawing goes to its temporary file.
        plotFile.emplace(options.plot);
        if (plotFile->error()) {
            return fail(kRenderCommand,
                        options.plot + ": cannot write: " + plotFile->error().message());
        }
    }

    LevelMeter inputLevels;
    LevelMeter outputLevels;
    LevelTrace trace(reader.sampleRate(), reader.channels());
    // Progress compares against the reader's frame count, while frames below counts what was
    // actually processed.
    Progress progress(reader.frames(), reader.sampleRate());
    long long frames = 0;
    const bool complete =
        PluginRenderer(*plugin, reader.sampleRate(), reader.channels(), options.settings)
            .run([&](std::span<double> block) { return reader.read(block); },
                 [&](std::span<const double> in, std::span<const double> out) {
                     inputLevels.add(in);
                     outputLevels.add(out);
                     trace.add(in, out);
                     // Samples are interleaved, so frames are samples divided by channels: 1024
                     // stereo samples are 512 frames.
                     const long count = static_cast<long>(in.size()) / reader.channels();
                     frames += count;
                     progress.advance(count);
                     return writer.write(out);
                 });
    if (!complete) {
        // A read error is reported ahead of a write error when both exist.
        return fail(kRenderCommand, reader.error().empty() ? writer.error() : reader.error());
    }
    if (plotFile) {
        // plotLabels reads the plug-in after the render, so the labels show the settings it ended
        // with.
        error = drawLevelPlot(trace, plotLabels(*plugin), plotFile->temporary());
        if (!error.empty()) {
            return fail(kRenderCommand, options.plot + ": cannot draw the plot: " + error);
        }
    }
    // The audio file is committed before the plot, so a plot error at commit still leaves the
    // audio written.
    if (!writer.commit()) {
        return fail(kRenderCommand, writer.error());
    }
    if (plotFile) {
        if (const std::error_code plotError = plotFile->commit()) {
            return fail(kRenderCommand, options.plot + ": cannot write: " + plotError.message());
        }
    }
    std::printf("%s -> %s (%lld frames, %d channel%s, %d Hz, %s, block %d)\n",
                options.input.c_str(), options.output.c_str(), frames, reader.channels(),
                reader.channels() == 1 ? "" : "s", reader.sampleRate(),
                options.settings.doublePrecision ? "double" : "float", options.settings.blockSize);
    printLevels("input: ", inputLevels);
    printLevels("output:", outputLevels);
    if (plotFile) {
        std::printf("plot:   %s\n", options.plot.c_str());
    }
    return 0;
}

} // namespace

void addRenderCommand(CLI::App& app, int& exitCode) {
    auto options = std::make_shared<RenderOptions>();
    CLI::App* command = app.add_subcommand("render", "Process an audio file through the plug-in");
    command->footer(
        "IN may be any mono or stereo file libsndfile reads; OUT is written in IN's format unless "
        "its extension names another. OUT may replace an existing file, but never IN nor a "
        "read-only file.\n"
        "--set takes a normalised value from 0 to 1 (Compression=0.7) or a value as the plug-in "
        "shows it (Ratio=10:1, Process=clear, Output=4.5 for 4.5 dB; numbers go to the nearest "
        "step). Names and values are matched in any case.");
    command->add_option("IN", options->input, "The audio file to process")->required();
    command->add_option("OUT", options->output, "The audio file to write")->required();
    addSettingsOptions(*command, options->settingsFrom);
    command->add_option("--block", options->settings.blockSize, "Frames per processing call")
        ->check(CLI::Range(1, RenderSettings::kMaxBlockSize))
        ->capture_default_str();
    command->add_flag("--double", options->settings.doublePrecision,
                      "Process through processDoubleReplacing (64-bit samples)");
    command->add_option(
        "--plot", options->plot,
        "Also draw the input and output levels and the gain reduction into a PNG file");
    command->add_option("--plugin", options->plugin, kPluginHelp);
    // The options are shared with the callback so they outlive this function; exitCode, held by
    // reference, must outlive the parse.
    command->callback([options, &exitCode] { exitCode = render(*options); });
}
