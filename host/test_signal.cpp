/*
 * Synthesises a drum pattern of fixed length on demand. Each fill call continues from the frame
 * where the last one stopped, and the noise generator advances once per frame, so the output
 * depends only on the frame position and not on how the stream is split into calls.
 */
#include "host/test_signal.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kBeatsPerSecond = 2.0;

} // namespace

DrumLoop::DrumLoop(double sampleRate, double seconds, int channels)
    : sampleRate_(sampleRate), channels_(channels),
      frames_(static_cast<long>(seconds * sampleRate)) {}

long DrumLoop::fill(std::span<double> interleaved) {
    // Never runs past the length set at construction; once next_ reaches frames_, the count is 0.
    const long count = std::min(static_cast<long>(interleaved.size()) / channels_, frames_ - next_);
    const double bassNotes[] = {55.0, 55.0, 65.41, 49.0};
    for (long n = 0; n < count; ++n) {
        const double t = static_cast<double>(next_ + n) / sampleRate_;
        const double beat = t * kBeatsPerSecond;
        const int beatIndex = static_cast<int>(beat);
        const double sinceBeat = (beat - beatIndex) / kBeatsPerSecond;
        // At two beats a second, a beat lasts 0.5 s and sinceEighth restarts every 0.25 s, which
        // times the hi-hat.
        const double sinceEighth = std::fmod(t, 0.5 / kBeatsPerSecond);
        // Every other bar of four beats is played softly, so the compressor has work to do.
        const double bar = (beatIndex / 4) % 2 == 0 ? 1.0 : 0.25;

        // The kick's frequency is 50 plus 240·e^(−30t) Hz, so it falls from 290 Hz towards 50 Hz
        // after each even beat.
        const double kickPhase =
            kTwoPi * (50.0 * sinceBeat + 8.0 * (1.0 - std::exp(-sinceBeat * 30.0)));
        const double kick =
            beatIndex % 2 == 0 ? std::sin(kickPhase) * std::exp(-sinceBeat * 9.0) : 0.0;
        noiseState_ = noiseState_ * 6364136223846793005ULL + 1442695040888963407ULL;
        // Uses the top 53 bits of the state, scaled so that hiss runs from −1 up to just under 1.
        const double hiss = static_cast<double>(noiseState_ >> 11) / 4503599627370496.0 - 1.0;
        const double snare = beatIndex % 2 == 1 ? hiss * std::exp(-sinceBeat * 18.0) * 0.6 : 0.0;
        const double hat = hiss * std::exp(-sinceEighth * 120.0) * 0.15;
        // Each bass note lasts two beats, one second, and the four notes repeat every four
        // seconds.
        const double bass = std::sin(kTwoPi * bassNotes[(beatIndex / 2) % 4] * t) * 0.3;

        const double mid = bar * (0.6 * kick + 0.8 * snare + 0.8 * bass);
        double* frame = &interleaved[static_cast<std::size_t>(n * channels_)];
        if (channels_ == 1) {
            frame[0] = mid + bar * hat;
        } else {
            frame[0] = mid + bar * hat * 1.2;
            frame[1] = mid + bar * hat * 0.8;
        }
    }
    next_ += count;
    return count;
}
