// Audio and control values for the fuzz targets: signals a host might send (silence, a constant,
// a tone, noise) with the values that break careless arithmetic put in anywhere (NaN, infinities,
// denormals, the largest numbers), and control values including such values.
#pragma once

#include "fuzz_bytes.h"

#include <array>
#include <vector>

namespace amberlow::fuzz {

// Inputs a host plays stay within this; larger ones may overflow on the way to the output.
constexpr double kTameLevel = 1000.0;
constexpr int kMaxBlockFrames = 4096;

template <typename T> struct AudioBlock {
    std::array<std::vector<T>, 2> channels;
    // True when every sample is finite and within kTameLevel.
    bool tame = true;
};

// A block of at most kMaxBlockFrames frames, two channels.
template <typename T> AudioBlock<T> takeAudioBlock(FuzzBytes& bytes);

// A control value: any bits, or one of the usual and unusual values.
float takeControlValue(FuzzBytes& bytes);

template <typename T> bool allFinite(const std::vector<T>& samples);

} // namespace amberlow::fuzz
