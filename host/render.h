// Running audio through a hosted plug-in, block by block, as a host's audio engine does. Audio is
// streamed in chunks, so memory stays the same whatever the length of the stream.
#pragma once

#include "host/plugin_activation.h"

#include <functional>
#include <span>
#include <vector>

class HostedPlugin;

struct RenderSettings {
    static constexpr int kMaxBlockSize = 1 << 20;
    int blockSize = 512;
    bool doublePrecision = false;
};

// Fills interleaved frames and answers how many it filled: 0 at the end, -1 after a failure.
using AudioSource = std::function<long(std::span<double> interleaved)>;
// Takes a chunk before and after processing, interleaved; answers false to stop.
using AudioSink =
    std::function<bool(std::span<const double> input, std::span<const double> output)>;

// The plug-in switched on for one stream: its rate, block size and channels (one or two) are set
// and it is resumed; it is suspended again when the renderer goes.
class PluginRenderer {
public:
    PluginRenderer(HostedPlugin& plugin, double sampleRate, int channels,
                   const RenderSettings& settings);
    PluginRenderer(const PluginRenderer&) = delete;
    PluginRenderer& operator=(const PluginRenderer&) = delete;

    // Pulls chunks from source, processes them through processReplacing (or
    // processDoubleReplacing) and hands them to sink, until the source ends. Chunks are whole
    // numbers of blocks, so the plug-in sees the same blocks as in one pass over the whole stream.
    // Answers false when the source failed or the sink stopped.
    bool run(const AudioSource& source, const AudioSink& sink);

private:
    template <typename T> struct Buses {
        std::vector<T> in[2];
        std::vector<T> out[2];
    };
    template <typename T>
    void processChunk(Buses<T>& buses, std::span<const double> input, std::span<double> output);

    HostedPlugin& plugin_;
    PluginActivation activation_;
    int channels_;
    RenderSettings settings_;
    Buses<float> floatBuses_;
    Buses<double> doubleBuses_;
};
