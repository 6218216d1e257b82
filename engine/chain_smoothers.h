// Every value of the chain that moves toward its control over time, in one group: the drive and
// output gains glide (engine/glide.h); the process switch and the Ratio fade (engine/fade.h), so
// that a change while audio runs never steps. The group is aimed once per chunk, runs a chunk's
// values in one call and is stepped on by one advance(n).
//
// The process switch is two fades: the processed signal against the dry input (Off against Clear
// or Valve), and the valve stage against none (Clear against Valve). Together they take a switch
// between any two of the three positions, and a change while they move turns them around where
// they stand.
#pragma once

#include "engine/chain_controls.h"
#include "engine/chain_kernels.h"
#include "engine/fade.h"
#include "engine/glide.h"
#include "engine/stepped_fade.h"

namespace amberlow::engine {

// The values of each frame of a chunk. A fade's weights are filled only while it moves; a fade
// at rest weighs its end (0 or 1) in every frame.
struct SmoothedFrames {
    double driveGain[kChunkFrames], outputPerDrive[kChunkFrames];
    // The weight of the processed signal against the dry input, of the valve stage, and of the
    // Ratio position at end 1 of its fade.
    double processed[kChunkFrames], valve[kChunkFrames], ratio[kChunkFrames];
    bool processedMoves, valveMoves, ratioMoves;
};

class ChainSmoothers {
public:
    // The gains rest at the targets, the fades at `controls`.
    ChainSmoothers(const ChainControls& controls, int fadeSamples);

    // The fades' length, for a new rate; they rest at the ends they are aimed at.
    void setFadeLength(int samples);
    // Before processing starts, a control takes effect at once: the fades rest at `controls`. The
    // gains glide on from where they were, as they always have.
    void settleFades(const ChainControls& controls);
    // The gains arrive at once.
    void settleGains(const ChainControls& controls);

    // Once per chunk: the fades head for `controls`. Where the output is all dry input, the valve
    // and Ratio fades jump, unheard.
    void aimFades(const ChainControls& controls);
    // Once per chunk that runs the chain: the gains head for `controls`.
    void aimGains(const ChainControls& controls);

    // Off with no fade in flight: the output is the input.
    bool dryAtRest() const { return processed_.restingAtZero(); }
    // No fade in flight and the chain's output is the output: the plain chain.
    bool steady() const {
        return processed_.resting() && processed_.up() && valve_.resting() &&
               ratio_.fade().resting();
    }

    // The frames until the next fade in flight lands, at most `frames`: a chunk ends there, so that
    // the controls are read again right after it wherever the host's blocks split.
    int framesBeforeLanding(int frames) const;

    // The values of the next `frames` frames (at most kChunkFrames).
    void run(SmoothedFrames& frames, int count);
    // Steps `count` frames on, as run would.
    void advance(int count);

    double driveGain() const { return drive_.value(); }
    double outputGain() const { return output_.value(); }
    const Fade& processed() const { return processed_; }
    const Fade& valve() const { return valve_; }
    const SteppedFade& ratio() const { return ratio_; }

private:
    Glide drive_;
    Glide output_;
    Fade processed_;
    Fade valve_;
    SteppedFade ratio_;
};

} // namespace amberlow::engine
