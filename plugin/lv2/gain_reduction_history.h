// The gain reduction of the last seconds, for the inline display: the audio thread adds a point
// every 1/kPointsPerSecond of audio (the deepest reduction reported in that time), and the host's
// GUI thread reads the latest points. The storage is fixed and its slots are relaxed atomics, so
// adding allocates and locks nothing; a reader may see a point of the pass being written, which
// only shows a picture a moment early.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace amberlow::lv2 {

class GainReductionHistory {
public:
    // The widest picture the inline display draws: one point a column.
    static constexpr std::size_t kLength = 512;
    // Points per second of audio: a smooth scroll that asks the host for a redraw modestly often.
    static constexpr double kPointsPerSecond = 20.0;
    // Less reduction than the picture can show (its noise floor's, say) counts as none.
    static constexpr float kRestingDb = 0.05f;

    explicit GainReductionHistory(double sampleRateHz);

    // Audio thread: frames were processed, the reduction standing at reductionDb at their end.
    // True when a point was added that changes the picture (a point after one of reduction, or
    // one of reduction itself): the host may be asked to redraw.
    bool add(std::uint32_t frames, float reductionDb);
    // Any thread: the point age steps back from the newest (0); 0 dB before the first.
    float point(std::size_t age) const;

private:
    std::array<std::atomic<float>, kLength> points_{};
    std::atomic<std::size_t> count_{0};
    std::uint32_t framesPerPoint_;
    std::uint32_t framesInPoint_ = 0;
    float deepestDb_ = 0.0f;
    // Points of no reduction in a row, up to a whole history's worth: the picture then rests.
    std::size_t restingPoints_ = kLength;
};

} // namespace amberlow::lv2
