// A fade between two ends, 0 and 1: a linear ramp of a fixed number of samples, its position a
// whole number of samples. It lands exactly on its end (a weight of exactly 0 or 1, after which
// the chain can run its plain path again), and splitting a block anywhere gives the same weights.
// Aimed back mid-way, it turns around where it stands: no jump.
#pragma once

#include <algorithm>

namespace amberlow::engine {

class Fade {
public:
    // The ramp's length in samples (at least 1); it rests at its end `up`.
    Fade(int lengthSamples, bool up) : length_(std::max(lengthSamples, 1)) { jump(up); }

    // A new length, as the rate changes; the fade rests at the end it was aimed at.
    void setLength(int lengthSamples) {
        length_ = std::max(lengthSamples, 1);
        jump(up_);
    }

    // The end it is aimed at (true: 1), and whether it rests there.
    bool up() const { return up_; }
    bool resting() const { return position_ == (up_ ? length_ : 0); }
    // At 0 and resting there: the end of weight 1 has no part in the output.
    bool restingAtZero() const { return !up_ && position_ == 0; }
    bool atZero() const { return position_ == 0; }
    // The samples until it lands; 0 at rest.
    int remaining() const { return up_ ? length_ - position_ : position_; }

    // Moves toward an end from where it stands.
    void aim(bool up) { up_ = up; }
    // Rests at an end at once.
    void jump(bool up) {
        up_ = up;
        position_ = up ? length_ : 0;
    }

    // weight[i] for the next `frames` samples: each sample first steps, then weighs.
    void run(double* weight, int frames) {
        const double length = length_;
        for (int i = 0; i < frames; ++i) {
            step(1);
            weight[i] = position_ / length;
        }
    }

    // Steps `frames` samples on without weighing them.
    void advance(int frames) { step(frames); }

private:
    void step(int frames) {
        position_ = up_ ? std::min(position_ + frames, length_) : std::max(position_ - frames, 0);
    }

    int length_;
    int position_ = 0;
    bool up_ = false;
};

} // namespace amberlow::engine
