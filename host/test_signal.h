// A drum-and-bass-like test signal, the same on every platform: a kick, a snare of noise, a
// hi-hat and a bass line, at four beats a second apart, with quiet and loud bars. It is produced
// block by block, so any length takes the same memory.
#pragma once

#include <cstdint>
#include <span>

class DrumLoop {
public:
    DrumLoop(double sampleRate, double seconds, int channels);

    // Fills the next frames, interleaved; answers how many it filled (0 at the end).
    long fill(std::span<double> interleaved);

private:
    double sampleRate_;
    int channels_;
    long frames_;
    long next_ = 0;
    // A fixed-seed generator so the signal is identical everywhere.
    std::uint64_t noiseState_ = 0x2545F4914F6CDD1DULL;
};
