/*
 * Adds up squared samples of all channels, for input and output, in windows of windowFrames_
 * frames. When kMaxWindows complete windows are held, pairs are merged and the window length
 * doubles. windows() turns the sums into dB only when asked.
 */
#include "host/audio/level_trace.h"

#include "host/audio/level_meter.h"

#include <algorithm>
#include <cmath>

LevelTrace::LevelTrace(double sampleRate, int channels)
    : sampleRate_(sampleRate), channels_(channels),
      windowFrames_(std::max(1L, std::lround(sampleRate * kWindowSeconds))) {
    // The size never goes past kMaxWindows, because merging halves it on reaching that size, so
    // push_back never reallocates.
    complete_.reserve(kMaxWindows);
}

void LevelTrace::add(std::span<const double> input, std::span<const double> output) {
    // output is indexed with input's positions, so it must hold at least as many samples.
    for (std::size_t i = 0; i < input.size(); i += static_cast<std::size_t>(channels_)) {
        for (int c = 0; c < channels_; ++c) {
            current_.input += input[i + c] * input[i + c];
            current_.output += output[i + c] * output[i + c];
        }
        if (++currentFrames_ == windowFrames_) {
            complete_.push_back(current_);
            current_ = {};
            currentFrames_ = 0;
            if (complete_.size() == kMaxWindows) {
                mergePairs();
            }
        }
    }
}

// Sums of squares add up, so two merged windows hold exactly what one window of twice the length
// would have gathered.
void LevelTrace::mergePairs() {
    for (std::size_t i = 0; i < complete_.size() / 2; ++i) {
        complete_[i] = {complete_[2 * i].input + complete_[2 * i + 1].input,
                        complete_[2 * i].output + complete_[2 * i + 1].output};
    }
    // Pairs 2i and 2i+1 land in slot i. Slot i is never ahead of 2i, so no pair is overwritten
    // before it is read. kMaxWindows is even, so no window is left over.
    complete_.resize(complete_.size() / 2);
    // The window length doubles together with the sums, so each merged sum is still divided by its
    // own frame count. The open partial window just goes on toward the longer length.
    windowFrames_ *= 2;
}

std::vector<LevelTrace::Window> LevelTrace::windows() const {
    std::vector<Window> result;
    const auto level = [this](double sum, long frames) {
        // Mean square over frames * channels samples, then the root; an all-silent window gives
        // -infinity.
        return decibels(std::sqrt(sum / static_cast<double>(frames * channels_)));
    };
    for (const Sums& sums : complete_) {
        result.push_back({level(sums.input, windowFrames_), level(sums.output, windowFrames_)});
    }
    if (currentFrames_ > 0) {
        result.push_back(
            {level(current_.input, currentFrames_), level(current_.output, currentFrames_)});
    }
    return result;
}
