// Two filter sections ticked side by side in the two lanes of one SSE2 register: the detector's
// left and right high-passes, and its fast and slow power averages. Each lane performs exactly the
// operations of CFilterSection::tickShortFeedback in the same order, so the results are the same
// to the bit; the pair only saves instructions. Load it from two sections, tick it, store it back.
#pragma once

#include "engine/double_pair.h"
#include "engine/filter_section.h"

namespace amberlow::engine {

class BiquadPair {
public:
    BiquadPair(const CFilterSection& first, const CFilterSection& second)
        : b0_{first.b0, second.b0}, b1_{first.b1, second.b1}, b2_{first.b2, second.b2},
          a1_{first.a1, second.a1}, a2_{first.a2, second.a2}, offset_{first.denormalOffset,
                                                                      second.denormalOffset},
          x0_{first.x0, second.x0}, x1_{first.x1, second.x1}, x2_{first.x2, second.x2},
          y0_{first.y0, second.y0}, y1_{first.y1, second.y1}, y2_{first.y2, second.y2} {}

    // Writes the history and offsets back (the coefficients never change in the pair).
    void store(CFilterSection& first, CFilterSection& second) const {
        storeLane(first, 0);
        storeLane(second, 1);
    }

    // One tick of both sections: lane 0 filters x[0], lane 1 filters x[1]. Both sections must be
    // of a filtering type (not kFilterOff).
    DoublePair tick(DoublePair x) {
        const DoublePair d = -offset_;
        offset_ = d;
        const DoublePair u = x + d;
        x0_ = u;
        y0_ = shortFeedbackStep(u, d, b0_, b1_, b2_, a1_, a2_, x1_, x2_, y1_, y2_);
        return y0_;
    }

private:
    void storeLane(CFilterSection& s, int lane) const {
        s.denormalOffset = offset_[lane];
        s.x0 = x0_[lane];
        s.x1 = x1_[lane];
        s.x2 = x2_[lane];
        s.y0 = y0_[lane];
        s.y1 = y1_[lane];
        s.y2 = y2_[lane];
    }

    DoublePair b0_, b1_, b2_, a1_, a2_;
    DoublePair offset_;
    DoublePair x0_, x1_, x2_;
    DoublePair y0_, y1_, y2_;
};

} // namespace amberlow::engine
