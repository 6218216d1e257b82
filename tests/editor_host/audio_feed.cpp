/*
 * Drives the effect from a thread of its own. start sets the sample rate and block size, resumes
 * the effect and launches run. run fills both input channels with the same sine tone, calls
 * processReplacing and sleeps, looping while running_ is true. stop clears running_, joins the
 * thread and suspends the effect. The atomic exchange on running_ turns a repeated start or stop
 * into a no-op.
 */
#include "audio_feed.h"

#include <array>
#include <chrono>
#include <cmath>
#include <numbers>

namespace {

constexpr float kSampleRateHz = 44100.0f;
constexpr VstInt32 kBlockFrames = 512;
constexpr double kToneHz = 440.0;
// Near full scale, so that the compressor reduces the gain at its default settings.
constexpr double kToneAmplitude = 0.9;
// A block lasts about 11.6 ms; sleeping a little less keeps the feed at real-time pace or faster.
constexpr std::chrono::milliseconds kPause{10};

} // namespace

void AudioFeed::start() {
    if (running_.exchange(true)) {
        return;
    }
    // The effect learns the rate and block size before it is resumed, and run never passes more
    // frames than the block size announced here.
    effect_.dispatcher(&effect_, effSetSampleRate, 0, 0, nullptr, kSampleRateHz);
    effect_.dispatcher(&effect_, effSetBlockSize, 0, kBlockFrames, nullptr, 0.0f);
    effect_.dispatcher(&effect_, effMainsChanged, 0, 1, nullptr, 0.0f);
    thread_ = std::thread([this] { run(); });
}

void AudioFeed::stop() {
    if (!running_.exchange(false)) {
        return;
    }
    // Joining first means no processReplacing call is in flight when the effect is suspended.
    thread_.join();
    effect_.dispatcher(&effect_, effMainsChanged, 0, 0, nullptr, 0.0f);
}

void AudioFeed::run() {
    std::array<std::array<float, kBlockFrames>, 2> input{};
    std::array<std::array<float, kBlockFrames>, 2> output{};
    float* inputs[] = {input[0].data(), input[1].data()};
    float* outputs[] = {output[0].data(), output[1].data()};
    // The phase advances 2π·440/44100 ≈ 0.0627 rad per frame, so one cycle spans about 100 frames
    // and a 512-frame block holds about five cycles.
    const double step = 2.0 * std::numbers::pi * kToneHz / kSampleRateHz;
    double phase = 0.0;
    while (running_.load()) {
        for (VstInt32 i = 0; i < kBlockFrames; ++i) {
            const auto sample = static_cast<float>(kToneAmplitude * std::sin(phase));
            input[0][i] = sample;
            input[1][i] = sample;
            // Wrapping keeps the phase in [0, 2π), so sin's argument stays small however long the
            // feed runs.
            phase = std::fmod(phase + step, 2.0 * std::numbers::pi);
        }
        effect_.processReplacing(&effect_, inputs, outputs, kBlockFrames);
        std::this_thread::sleep_for(kPause);
    }
}
