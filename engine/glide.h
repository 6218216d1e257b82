// A gain gliding toward its target with a time constant of 1000 samples at any rate, kept as the
// target and the distance still to go, which shrinks by the same factor every sample. Only the
// distance is a recursion, one multiplication long, and the value is the same whichever block
// sizes carried it there. A distance below an ulp of the target (or below 1e-30, for a target of
// zero) is dropped: the glide has arrived, and no denormal number is ever reached.
#pragma once

#include "engine/chain_constants.h"

#include <cmath>

namespace amberlow::engine {

class Glide {
public:
    explicit Glide(double target) : target_(target) {}

    double value() const { return target_ + distance_; }
    bool arrived() const { return distance_ == 0.0; }

    // Arrives at once.
    void jumpTo(double target) {
        target_ = target;
        distance_ = 0.0;
    }

    // Glides on from where it is toward a new target.
    void aimAt(double target) {
        if (target != target_) {
            distance_ = value() - target;
            target_ = target;
        }
    }

    // The value one sample on.
    double next() {
        distance_ *= kGlideDecay;
        if (std::fabs(distance_) < kArrivedBelow * std::fabs(target_) + kNegligible) {
            distance_ = 0.0;
        }
        return target_ + distance_;
    }

private:
    static constexpr double kGlideDecay = 1.0 - kGlideStep;
    static constexpr double kArrivedBelow = 0x1p-52;
    static constexpr double kNegligible = 1e-30;
    double target_;
    double distance_ = 0.0;
};

} // namespace amberlow::engine
