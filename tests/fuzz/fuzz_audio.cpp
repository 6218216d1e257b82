/*
 * Builds the audio blocks and control values the fuzz targets feed the effect from input bytes.
 * takeAudioBlock reads a frame count, a signal kind, a level, a frequency and a noise seed. It
 * fills both channels, overwrites up to eight random samples with special values, then records
 * whether the block stayed tame. takeControlValue gives either raw float bits or a value from a
 * short list that also draws on specialValue.
 */
#include "fuzz_audio.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

namespace amberlow::fuzz {

namespace {

// One byte picks among quiet NaNs, infinities, subnormals, the extremes, negative zero and
// kTameLevel itself.
template <typename T> T specialValue(FuzzBytes& bytes) {
    using Limits = std::numeric_limits<T>;
    const T values[] = {Limits::quiet_NaN(),
                        -Limits::quiet_NaN(),
                        Limits::infinity(),
                        -Limits::infinity(),
                        Limits::denorm_min(),
                        -Limits::denorm_min(),
                        Limits::min() / T(2),
                        Limits::max(),
                        Limits::lowest(),
                        T(1e30),
                        T(-0.0),
                        T(kTameLevel)};
    return values[bytes.choose(std::size(values))];
}

template <typename T> bool isTame(T sample) {
    return std::isfinite(sample) && std::fabs(sample) <= T(kTameLevel);
}

enum class Signal : std::uint8_t { Silence, Constant, Tone, Noise, Count };

} // namespace

template <typename T> AudioBlock<T> takeAudioBlock(FuzzBytes& bytes) {
    // The frame count runs from 0 to kMaxBlockFrames, taken from 16 bits modulo kMaxBlockFrames +
    // 1.
    const int frames = bytes.take<std::uint16_t>() % (kMaxBlockFrames + 1);
    const auto signal = static_cast<Signal>(bytes.choose(static_cast<std::size_t>(Signal::Count)));
    // From -120 dB to +60 dB in 1 dB steps.
    const double level = std::pow(10.0, (static_cast<int>(bytes.choose(181)) - 120) / 20.0);
    // From 1/512 to 256/512 cycles per frame; a byte of 255 gives 0.5, a tone at half the sample
    // rate.
    const double cyclesPerFrame = (1 + bytes.take<std::uint8_t>()) / 512.0;
    // Setting the low bit keeps the xorshift state nonzero, since a zero state would only ever
    // yield zero.
    std::uint32_t noise = bytes.take<std::uint32_t>() | 1u;
    AudioBlock<T> block;
    // The noise state is not reset between channels, so the right channel continues the left's
    // sequence.
    for (auto& channel : block.channels) {
        channel.resize(static_cast<std::size_t>(frames));
        for (int i = 0; i < frames; ++i) {
            double x = 0.0;
            switch (signal) {
            case Signal::Constant:
                x = level;
                break;
            case Signal::Tone:
                x = level * std::sin(2.0 * std::numbers::pi * cyclesPerFrame * i);
                break;
            case Signal::Noise:
                noise ^= noise << 13;
                noise ^= noise >> 17;
                noise ^= noise << 5;
                // Maps the 32-bit state onto [-1, 1) before scaling by the level.
                x = level * (noise / 2147483648.0 - 1.0);
                break;
            default:
                break;
            }
            channel[static_cast<std::size_t>(i)] = static_cast<T>(x);
        }
    }
    // With no frames, no injections are read, so the modulo by the channel size below never
    // divides by zero.
    const std::size_t injections = frames > 0 ? bytes.choose(9) : 0;
    for (std::size_t k = 0; k < injections; ++k) {
        auto& channel = block.channels[bytes.choose(2)];
        const std::size_t at = bytes.take<std::uint16_t>() % channel.size();
        channel[at] = specialValue<T>(bytes);
    }
    for (const auto& channel : block.channels) {
        for (T sample : channel) {
            // Tameness is judged after injection, so an injected kTameLevel still counts as tame
            // but NaN or infinity does not.
            block.tame = block.tame && isTame(sample);
        }
    }
    return block;
}

float takeControlValue(FuzzBytes& bytes) {
    if (bytes.choose(2) == 0) {
        return bytes.take<float>();
    }
    const float values[] = {0.0f, 1.0f, 0.5f, -0.0f, -1.0f, 2.0f, 1e-40f, 0.999999f};
    const std::size_t pick = bytes.choose(std::size(values) + 1);
    // A pick one past the list draws a special value instead, at the cost of one more byte.
    return pick < std::size(values) ? values[pick] : specialValue<float>(bytes);
}

template <typename T> bool allFinite(const std::vector<T>& samples) {
    for (T sample : samples) {
        if (!std::isfinite(sample)) {
            return false;
        }
    }
    return true;
}

template AudioBlock<float> takeAudioBlock<float>(FuzzBytes& bytes);
template AudioBlock<double> takeAudioBlock<double>(FuzzBytes& bytes);
template bool allFinite<float>(const std::vector<float>& samples);
template bool allFinite<double>(const std::vector<double>& samples);

} // namespace amberlow::fuzz
