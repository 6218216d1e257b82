/*
 * Keeps the chain's moving values in step: two glides for the drive and output gains, two fades
 * for the process switch and a stepped fade for Ratio. Each chunk, the caller aims the group and
 * sizes the chunk with framesBeforeLanding. It then fills the frames' values with run, or steps
 * over them with advance. The settle calls put the fades or gains straight at the controls.
 */
#include "engine/chain_smoothers.h"

#include "engine/engine_values.h"

#include <algorithm>

namespace amberlow::engine {

namespace {

bool processes(int mode) {
    // Every mode but Off sends the signal through the chain, so the processed fade heads for 1.
    return mode != kModeOff;
}

// Runs a fade that moves; answers whether it did.
bool runMoving(Fade& fade, double* weight, int count) {
    // A resting fade's weights are left unwritten; the caller reads its end instead.
    if (fade.resting()) {
        return false;
    }
    fade.run(weight, count);
    return true;
}

} // namespace

ChainSmoothers::ChainSmoothers(const ChainControls& controls, int fadeSamples)
    : drive_(controls.driveTarget), output_(controls.outputTarget),
      processed_(fadeSamples, processes(controls.processMode)),
      valve_(fadeSamples, controls.processMode == kModeValve),
      ratio_(fadeSamples, controls.ratioIndex) {}

void ChainSmoothers::setFadeLength(int samples) {
    processed_.setLength(samples);
    valve_.setLength(samples);
    ratio_.fade().setLength(samples);
}

void ChainSmoothers::settleFades(const ChainControls& controls) {
    processed_.jump(processes(controls.processMode));
    valve_.jump(controls.processMode == kModeValve);
    ratio_.jumpTo(controls.ratioIndex);
}

void ChainSmoothers::settleGains(const ChainControls& controls) {
    drive_.jumpTo(controls.driveTarget);
    output_.jumpTo(controls.outputTarget);
}

void ChainSmoothers::aimFades(const ChainControls& controls) {
    const bool processing = processes(controls.processMode);
    // While the processed fade sits at zero the output is all dry input, so the valve and Ratio
    // fades can jump without a step being heard.
    if (processed_.atZero()) {
        // Off keeps the valve fade where it was aimed; a processed position sets it.
        valve_.jump(processing ? controls.processMode == kModeValve : valve_.up());
        ratio_.jumpTo(controls.ratioIndex);
    } else {
        // Off leaves the valve fade aimed where it was, so a fade toward the dry input keeps the
        // valve mix it had.
        if (processing) {
            valve_.aim(controls.processMode == kModeValve);
        }
        ratio_.aimAt(controls.ratioIndex);
    }
    processed_.aim(processing);
}

void ChainSmoothers::aimGains(const ChainControls& controls) {
    drive_.aimAt(controls.driveTarget);
    output_.aimAt(controls.outputTarget);
}

int ChainSmoothers::framesBeforeLanding(int frames) const {
    // The glides are not counted; only a fade's landing ends a chunk early. Asked for 64 frames
    // with one fade 20 frames from landing, the answer is 20.
    for (const Fade* fade : {&processed_, &valve_, &ratio_.fade()}) {
        if (!fade->resting()) {
            frames = std::min(frames, fade->remaining());
        }
    }
    return frames;
}

void ChainSmoothers::run(SmoothedFrames& frames, int count) {
    // The output stage takes the quotient of the two gains: the output gain with the drive taken
    // back out.
    if (drive_.arrived() && output_.arrived()) {
        std::fill_n(frames.driveGain, count, drive_.value());
        // With both gains at rest, one division serves the whole chunk.
        std::fill_n(frames.outputPerDrive, count, output_.value() / drive_.value());
    } else {
        for (int i = 0; i < count; ++i) {
            frames.driveGain[i] = drive_.next();
            frames.outputPerDrive[i] = output_.next() / frames.driveGain[i];
        }
    }
    frames.processedMoves = runMoving(processed_, frames.processed, count);
    frames.valveMoves = runMoving(valve_, frames.valve, count);
    frames.ratioMoves = runMoving(ratio_.fade(), frames.ratio, count);
}

void ChainSmoothers::advance(int count) {
    for (int i = 0; i < count; ++i) {
        drive_.next();
        output_.next();
    }
    processed_.advance(count);
    valve_.advance(count);
    ratio_.fade().advance(count);
}

} // namespace amberlow::engine
