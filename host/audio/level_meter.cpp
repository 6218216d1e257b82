/*
 * Keeps a running peak magnitude, sum of squares and sample count across calls, and converts to dB
 * only when asked.
 */
#include "host/audio/level_meter.h"

#include <cmath>
#include <limits>

double decibels(double level) {
    return level > 0.0 ? 20.0 * std::log10(level) : -std::numeric_limits<double>::infinity();
}

void LevelMeter::add(std::span<const double> samples) {
    for (double sample : samples) {
        peak_ = std::fmax(peak_, std::fabs(sample));
        sumOfSquares_ += sample * sample;
    }
    count_ += static_cast<double>(samples.size());
}

double LevelMeter::peakDb() const {
    return decibels(peak_);
}

double LevelMeter::rmsDb() const {
    // With no samples added the RMS is taken as 0, so rmsDb() answers -infinity instead of
    // dividing by zero.
    return decibels(count_ > 0.0 ? std::sqrt(sumOfSquares_ / count_) : 0.0);
}
