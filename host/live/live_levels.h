// Input and output levels of the live stream, gathered on the audio thread and read by the
// terminal's display a few times a second. The audio thread sums windows of a fixed length and
// publishes each whole, in atomics: it never waits for the reader, and the reader never sees a
// window half summed.
#pragma once

#include <atomic>

class LiveLevels {
public:
    struct Reading {
        // Linear levels of the last complete window: the largest magnitude and the RMS over both
        // channels.
        float inputPeak = 0.0f;
        float inputRms = 0.0f;
        float outputPeak = 0.0f;
        float outputRms = 0.0f;
    };

    // The window's length in frames; set while the audio thread is not running.
    void setWindow(long frames);
    // On the audio thread: one block of two channels before and after processing.
    void add(const float* const inputs[2], const float* const outputs[2], long frames);
    // From any thread.
    Reading latest() const;

private:
    struct Sums {
        float peak = 0.0f;
        double squares = 0.0;
        void add(const float* const channels[2], long start, long frames);
    };
    void publish();

    long window_ = 4800;
    long filled_ = 0;
    Sums input_;
    Sums output_;
    std::atomic<float> inputPeak_ = 0.0f;
    std::atomic<float> inputRms_ = 0.0f;
    std::atomic<float> outputPeak_ = 0.0f;
    std::atomic<float> outputRms_ = 0.0f;
};
