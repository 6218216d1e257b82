// The controls the chain runs with, read from the engine values once per chunk into one record, so
// that every stage of a chunk sees the same settings.
#pragma once

namespace amberlow::engine {

struct ChainControls {
    int processMode;
    // Already clamped to a Ratio position.
    int ratioIndex;
    double timeConstantSeconds;
    double driveTarget;
    double outputTarget;
};

} // namespace amberlow::engine
