// A fade between two positions of a stepped control (the Ratio's): the position at each end of a
// Fade. The chain runs both positions while it moves and mixes them by its weight.
#pragma once

#include "engine/fade.h"

namespace amberlow::engine {

class SteppedFade {
public:
    SteppedFade(int lengthSamples, int position)
        : fade_(lengthSamples, true), ends_{position, position} {}

    Fade& fade() { return fade_; }
    const Fade& fade() const { return fade_; }
    // The position at end 0 or 1 of the fade, and the one it rests at or moves to.
    int at(bool end) const { return ends_[end ? 1 : 0]; }
    int aimed() const { return at(fade_.up()); }

    // Heads for `position` from where it stands: back toward the end it came from, or from rest
    // toward a new end. A third position asked for while it moves waits until it has landed; the
    // caller asks again every chunk, so the newest position follows then.
    void aimAt(int position) {
        const bool up = fade_.up();
        if (position == at(up)) {
            return;
        }
        if (position == at(!up)) {
            fade_.aim(!up);
        } else if (fade_.resting()) {
            ends_[up ? 0 : 1] = position;
            fade_.aim(!up);
        }
    }

    // Rests at `position` at once.
    void jumpTo(int position) {
        ends_[fade_.up() ? 1 : 0] = position;
        fade_.jump(fade_.up());
    }

private:
    Fade fade_;
    int ends_[2];
};

} // namespace amberlow::engine
