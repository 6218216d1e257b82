#include "bench/pink_swell.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kSwellSeconds = 4.0;
constexpr double kQuietDb = -40.0;
constexpr double kLoudDb = -3.0;

// White noise shaped to -3 dB per octave by Paul Kellet's economy filter (three poles, within
// 0.25 dB of pink from 9 Hz up at 44.1 kHz), from a fixed-seed generator.
class PinkNoise {
public:
    explicit PinkNoise(std::uint64_t seed) : state_(seed) {}

    double next() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        const double white = static_cast<double>(state_ >> 11) / 4503599627370496.0 - 1.0;
        b0_ = 0.99765 * b0_ + white * 0.0990460;
        b1_ = 0.96300 * b1_ + white * 0.2965164;
        b2_ = 0.57000 * b2_ + white * 1.0526913;
        // Scaled so that the loudest swell peaks near full scale.
        return 0.25 * (b0_ + b1_ + b2_ + white * 0.1848);
    }

private:
    std::uint64_t state_;
    double b0_ = 0.0, b1_ = 0.0, b2_ = 0.0;
};

} // namespace

void pinkSwell(double sampleRate, double seconds, std::vector<double>& left,
               std::vector<double>& right) {
    const long frames = static_cast<long>(seconds * sampleRate);
    PinkNoise noiseL(0x9E3779B97F4A7C15ULL);
    PinkNoise noiseR(0xD1B54A32D192ED03ULL);
    left.resize(static_cast<std::size_t>(frames));
    right.resize(static_cast<std::size_t>(frames));
    for (long i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        // A raised cosine in decibels: quiet at the start of each swell, loud in its middle.
        const double rise = 0.5 - 0.5 * std::cos(kTwoPi * t / kSwellSeconds);
        const double gain = std::pow(10.0, (kQuietDb + (kLoudDb - kQuietDb) * rise) / 20.0);
        left[static_cast<std::size_t>(i)] = gain * noiseL.next();
        right[static_cast<std::size_t>(i)] = gain * noiseR.next();
    }
}
