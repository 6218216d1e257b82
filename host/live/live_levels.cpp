/*
 * Accumulates the peak and the sum of squares of both channels, before and after processing, over
 * windows of a fixed length. Each block is split wherever a window fills, so one block may close
 * several windows or none. publish turns the sums into RMS, stores the four values for latest and
 * starts the next window empty.
 */
#include "host/live/live_levels.h"

#include <algorithm>
#include <cmath>

void LiveLevels::setWindow(long frames) {
    // At least one frame, so the loop in add always moves forward.
    window_ = std::max(1L, frames);
    filled_ = 0;
    input_ = {};
    output_ = {};
}

void LiveLevels::Sums::add(const float* const channels[2], long start, long frames) {
    for (int c = 0; c < 2; ++c) {
        for (long i = start; i < start + frames; ++i) {
            const float sample = channels[c][i];
            peak = std::max(peak, std::fabs(sample));
            squares += static_cast<double>(sample) * sample;
        }
    }
}

void LiveLevels::add(const float* const inputs[2], const float* const outputs[2], long frames) {
    for (long start = 0; start < frames;) {
        // With a window of 4800, 4000 frames filled and a block of 1024, this takes 800,
        // publishes, then takes the other 224.
        const long count = std::min(frames - start, window_ - filled_);
        input_.add(inputs, start, count);
        output_.add(outputs, start, count);
        filled_ += count;
        start += count;
        if (filled_ == window_) {
            publish();
        }
    }
}

void LiveLevels::publish() {
    // Both channels go into one sum, so the mean divides by two samples per frame.
    const double samples = 2.0 * static_cast<double>(window_);
    inputPeak_.store(input_.peak, std::memory_order_relaxed);
    inputRms_.store(static_cast<float>(std::sqrt(input_.squares / samples)),
                    std::memory_order_relaxed);
    outputPeak_.store(output_.peak, std::memory_order_relaxed);
    outputRms_.store(static_cast<float>(std::sqrt(output_.squares / samples)),
                     std::memory_order_relaxed);
    filled_ = 0;
    input_ = {};
    output_ = {};
}

LiveLevels::Reading LiveLevels::latest() const {
    return {inputPeak_.load(std::memory_order_relaxed), inputRms_.load(std::memory_order_relaxed),
            outputPeak_.load(std::memory_order_relaxed),
            outputRms_.load(std::memory_order_relaxed)};
}
