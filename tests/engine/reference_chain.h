// The signal chain written plainly, one operation after another in the order the engine's
// arithmetic is defined, on the standard library's sine, cosine, arctangent and hyperbolic tangent.
// The engine's optimised chain is held to it.
#pragma once

#include "engine/compressor_engine.h"

class ReferenceChain {
public:
    // Continues from the engine's present state: sections, glides, envelope, noise and meter.
    explicit ReferenceChain(const CompressorEngine& engine);

    // One block in the given mode on the selected channels, as the engine's processing call does
    // after it has chosen them.
    template <typename T>
    void process(const EngineValues& values, const T* in0, const T* in1, T* out0, T* out1,
                 int frames);

    double meterGain() const { return meterGain_; }

private:
    CFilterSection sections_[CompressorEngine::kNumSections];
    NoiseGenerator noise_;
    double driveGain_;
    double outputGain_;
    double smoothingOffset_;
    double envelope_;
    double meterGain_;
};
