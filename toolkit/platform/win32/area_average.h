// Resampling of 32-bit pixels by area averaging: every destination pixel is the mean of the source
// area it covers, each source pixel weighted by how much of it lies inside. Pixels are words of
// premultiplied alpha, red, green and blue (0xAARRGGBB), rows top down, so that a transparent
// pixel adds nothing of its colour to its neighbours.
#pragma once

#include <cstdint>
#include <span>

namespace toolkit::win32 {

struct PixelRows {
    std::span<std::uint32_t> pixels;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// Fills to with from resampled to to's size; both must be non-empty and hold width x height words.
void averageByArea(const PixelRows& from, const PixelRows& to);

} // namespace toolkit::win32
