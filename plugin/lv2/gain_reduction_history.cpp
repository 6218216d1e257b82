#include "plugin/lv2/gain_reduction_history.h"

#include <algorithm>
#include <cmath>

namespace amberlow::lv2 {

GainReductionHistory::GainReductionHistory(double sampleRateHz)
    : framesPerPoint_(static_cast<std::uint32_t>(std::max(1.0, sampleRateHz / kPointsPerSecond))) {}

bool GainReductionHistory::add(std::uint32_t frames, float reductionDb) {
    deepestDb_ = std::max(deepestDb_, reductionDb);
    const std::uint64_t due = std::uint64_t{framesInPoint_} + frames;
    if (due < framesPerPoint_) {
        framesInPoint_ = static_cast<std::uint32_t>(due);
        return false;
    }
    // A run longer than a point adds one point all the same: the picture moves on by what it can
    // show, and a host's huge block costs no more than a small one.
    framesInPoint_ = static_cast<std::uint32_t>(
        std::min<std::uint64_t>(due - framesPerPoint_, framesPerPoint_ - 1));
    const std::size_t count = count_.load(std::memory_order_relaxed);
    points_[count % kLength].store(deepestDb_, std::memory_order_relaxed);
    count_.store(count + 1, std::memory_order_relaxed);
    restingPoints_ = deepestDb_ > kRestingDb ? 0 : std::min(restingPoints_ + 1, kLength + 1);
    deepestDb_ = 0.0f;
    return restingPoints_ <= kLength;
}

float GainReductionHistory::point(std::size_t age) const {
    const std::size_t count = count_.load(std::memory_order_relaxed);
    if (age >= count || age >= kLength) {
        return 0.0f;
    }
    return points_[(count - 1 - age) % kLength].load(std::memory_order_relaxed);
}

} // namespace amberlow::lv2
