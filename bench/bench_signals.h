// The generated signals the peer benchmarks process, the same in every run: the drum loop and the
// pink-noise swell, stereo, in both sample types.
#pragma once

#include <vector>

struct BenchSignal {
    const char* name;
    std::vector<float> left, right;
    std::vector<double> leftDouble, rightDouble;
    long frames() const { return static_cast<long>(left.size()); }
};

// The drum loop, then the swell.
std::vector<BenchSignal> benchSignals(double rateHz, double seconds);
