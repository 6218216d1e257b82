// The picture Ardour shows of the plug-in in its mixer strip (the inline display): the gain
// reduction of the last seconds, newest at the right, reduction growing downwards from the top
// edge, on a scale of kScaleDb with a line every 6 dB.
//
// Threads: render() runs on the host's GUI thread, never the audio thread; it reads the history,
// which the audio thread fills. The pixels are allocated at the first render, for the largest
// picture drawn, and stay where they are until the instance goes, as the host may read them
// after render returns.
#pragma once

#include "plugin/lv2/gain_reduction_history.h"
#include "plugin/lv2/inline_display_abi.h"

#include <cstdint>
#include <memory>

namespace amberlow::lv2 {

class InlineDisplay {
public:
    static constexpr double kScaleDb = 24.0;
    // The tallest picture drawn; the width follows the history's length.
    static constexpr int kMaxHeight = 256;

    explicit InlineDisplay(const GainReductionHistory& history) : history_(history) {}

    // The picture at the host's largest size or smaller: as wide as the host allows, up to the
    // history's length, and about a third as high. Null when the host allows no pixel.
    InlineDisplayImage* render(std::uint32_t maxWidth, std::uint32_t maxHeight);

private:
    void draw(int width, int height);

    const GainReductionHistory& history_;
    std::unique_ptr<unsigned char[]> pixels_;
    InlineDisplayImage image_{};
};

} // namespace amberlow::lv2
