// Peak and RMS level of a stream, gathered block by block.
#pragma once

#include <span>

class LevelMeter {
public:
    // Takes samples of every channel alike (interleaved or not).
    void add(std::span<const double> samples);

    // Largest magnitude, in dB relative to full scale; -infinity for silence.
    double peakDb() const;
    // Over all samples of all channels, in dB relative to full scale; -infinity for silence.
    double rmsDb() const;

private:
    double peak_ = 0.0;
    double sumOfSquares_ = 0.0;
    double count_ = 0.0;
};

// A level as a gain, in dB; -infinity for 0.
double decibels(double level);
