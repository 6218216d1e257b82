// Input and output level over time, in short windows, for the level plot. The number of windows is
// bounded: when a long file fills them, neighbouring windows are merged and the window doubles, so
// memory stays the same whatever the file's length.
#pragma once

#include <span>
#include <vector>

class LevelTrace {
public:
    static constexpr double kWindowSeconds = 0.01;
    // Far more windows than a picture has pixels across.
    static constexpr std::size_t kMaxWindows = 8192;

    LevelTrace(double sampleRate, int channels);

    // Takes the same frames before and after processing, interleaved.
    void add(std::span<const double> input, std::span<const double> output);

    struct Window {
        double inputDb;
        double outputDb;
    };
    // RMS levels of the complete windows and of a last partial one, in order.
    std::vector<Window> windows() const;
    double windowSeconds() const { return static_cast<double>(windowFrames_) / sampleRate_; }

private:
    struct Sums {
        double input = 0.0;
        double output = 0.0;
    };
    void mergePairs();

    double sampleRate_;
    int channels_;
    long windowFrames_;
    std::vector<Sums> complete_;
    Sums current_;
    long currentFrames_ = 0;
};
