/*
 * Streams interleaved double audio through a hosted plug-in's replacing process calls. The
 * constructor fixes the block size, sizes the buses of the chosen sample type and starts the
 * activation. run pulls chunks from the source, and processChunk splits each chunk into blocks,
 * deinterleaves them into the buses, calls the plug-in and interleaves the result back. The sink
 * then receives input and output together.
 */
#include "host/render.h"

#include "host/hosted_plugin.h"

#include <algorithm>
#include <type_traits>

namespace {

// Chunks of about this many frames keep file access efficient at any block size.
constexpr long kChunkFrames = 8192;

} // namespace

PluginRenderer::PluginRenderer(HostedPlugin& plugin, double sampleRate, int channels,
                               const RenderSettings& settings)
    : plugin_(plugin), activation_(plugin, channels), channels_(channels), settings_(settings) {
    // A block size outside 1 to kMaxBlockSize is pulled to the nearest end, so 0 becomes 1.
    settings_.blockSize = std::clamp(settings_.blockSize, 1, RenderSettings::kMaxBlockSize);
    const auto block = static_cast<std::size_t>(settings_.blockSize);
    // Both channels are sized even for mono, so both bus pointers handed to the plug-in are valid;
    // only the buses of the precision in use get memory.
    for (int c = 0; c < 2; ++c) {
        if (settings_.doublePrecision) {
            doubleBuses_.in[c].resize(block);
            doubleBuses_.out[c].resize(block);
        } else {
            floatBuses_.in[c].resize(block);
            floatBuses_.out[c].resize(block);
        }
    }
    activation_.start(sampleRate, settings_.blockSize);
}

// The blocks are copied into buses of the sample type, so a float render sees exactly what a host
// with 32-bit buses would hand over.
template <typename T>
void PluginRenderer::processChunk(Buses<T>& buses, std::span<const double> input,
                                  std::span<double> output) {
    AEffect& record = plugin_.record();
    T* inputs[2] = {buses.in[0].data(), buses.in[1].data()};
    T* outputs[2] = {buses.out[0].data(), buses.out[1].data()};
    const long frames = static_cast<long>(input.size()) / channels_;
    for (long start = 0; start < frames; start += settings_.blockSize) {
        // The last block of a chunk may be short: 1000 frames at block size 512 give blocks of 512
        // and 488.
        const int count = static_cast<int>(std::min<long>(settings_.blockSize, frames - start));
        for (int i = 0; i < count; ++i) {
            for (int c = 0; c < channels_; ++c) {
                buses.in[c][i] = static_cast<T>(input[(start + i) * channels_ + c]);
            }
        }
        if constexpr (std::is_same_v<T, double>) {
            record.processDoubleReplacing(&record, inputs, outputs, count);
        } else {
            record.processReplacing(&record, inputs, outputs, count);
        }
        for (int i = 0; i < count; ++i) {
            for (int c = 0; c < channels_; ++c) {
                output[(start + i) * channels_ + c] = static_cast<double>(buses.out[c][i]);
            }
        }
    }
}

bool PluginRenderer::run(const AudioSource& source, const AudioSink& sink) {
    // Rounds kChunkFrames down to whole blocks, never below one block: block size 512 gives 8192
    // frames, 3000 gives 6000, and 10000 gives 10000.
    const long chunk = std::max(1L, kChunkFrames / settings_.blockSize) * settings_.blockSize;
    std::vector<double> input(static_cast<std::size_t>(chunk * channels_));
    std::vector<double> output(input.size());
    for (;;) {
        const long frames = source(input);
        // A count of 0 ends the stream with true; a negative count reports the source's failure as
        // false.
        if (frames <= 0) {
            return frames == 0;
        }
        const auto samples = static_cast<std::size_t>(frames * channels_);
        const std::span<const double> in(input.data(), samples);
        const std::span<double> out(output.data(), samples);
        if (settings_.doublePrecision) {
            processChunk(doubleBuses_, in, out);
        } else {
            processChunk(floatBuses_, in, out);
        }
        if (!sink(in, out)) {
            return false;
        }
    }
}
