/*
 * Writes a drum-loop test signal to an audio file. The format comes from the output's extension,
 * with 24-bit WAV as the fallback. DrumLoop fills fixed-size interleaved blocks that AudioWriter
 * writes until the loop runs dry or the writer reports an error, and commit then finishes the
 * file. Length, rate and channel count come from the options, whose ranges the parser checks.
 */
#include "host/audio/audio_writer.h"
#include "host/audio/output_format.h"
#include "host/commands/command_support.h"
#include "host/commands/commands.h"
#include "host/test_signal.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <vector>

namespace {

constexpr const char* kGenerateCommand = "generate";
// Frames per block, so the buffer holds kBlockFrames times channels samples: 16384 doubles for
// stereo.
constexpr long kBlockFrames = 8192;

struct GenerateOptions {
    std::string output;
    double seconds = 8.0;
    int sampleRate = 44100;
    bool mono = false;
};

int generate(const GenerateOptions& options) {
    const int channels = options.mono ? 1 : 2;
    std::string error;
    const std::optional<int> format =
        outputFormatFor(options.output, SF_FORMAT_WAV | SF_FORMAT_PCM_24, channels, error);
    if (!format) {
        return fail(kGenerateCommand, error);
    }
    // A writer that failed to open is not checked here: the loop below stops at once on its error,
    // and commit reports it.
    AudioWriter writer(options.output, *format, channels, options.sampleRate);
    DrumLoop loop(options.sampleRate, options.seconds, channels);
    std::vector<double> block(static_cast<std::size_t>(kBlockFrames * channels));
    // The loop ends when the writer has an error or fill answers 0 frames; each pass writes only
    // the frames fill produced.
    for (long frames = 0; writer.error().empty() && (frames = loop.fill(block)) > 0;) {
        writer.write(
            std::span<const double>(block).first(static_cast<std::size_t>(frames * channels)));
    }
    if (!writer.commit()) {
        return fail(kGenerateCommand, writer.error());
    }
    std::printf("wrote %s (%.1f s, %d channel%s, %d Hz)\n", options.output.c_str(), options.seconds,
                channels, channels == 1 ? "" : "s", options.sampleRate);
    return 0;
}

} // namespace

void addGenerateCommand(CLI::App& app, int& exitCode) {
    auto options = std::make_shared<GenerateOptions>();
    CLI::App* command = app.add_subcommand(
        "generate",
        "Write the drum-loop test signal (24-bit WAV unless OUT's extension names another format)");
    command->add_option("OUT", options->output, "The audio file to write")->required();
    command->add_option("--seconds", options->seconds, "Length")
        ->check(CLI::Range(0.01, 86400.0))
        ->capture_default_str();
    command->add_option("--rate", options->sampleRate, "Sample rate in Hz")
        ->check(CLI::Range(8000, 384000))
        ->capture_default_str();
    command->add_flag("--mono", options->mono, "One channel instead of two");
    command->callback([options, &exitCode] { exitCode = generate(*options); });
}
