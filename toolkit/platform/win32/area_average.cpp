/*
 * Resamples a grid of packed pixels in two separable passes. Footprints along each axis give every
 * destination index its first source pixel and the fraction of each covered source pixel, divided
 * by the span so that the shares add up to one. Rows are first narrowed to the destination width
 * into float channels. Columns of that result are then combined down to the destination height and
 * rounded back into packed words.
 */
#include "toolkit/platform/win32/area_average.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace toolkit::win32 {

namespace {

// The source pixels one destination pixel covers along an axis, from first on, with their shares.
struct Footprint {
    std::int32_t first = 0;
    std::vector<float> shares;
};

// Destination index i covers source coordinates i*span up to (i+1)*span; for 5 sources into 2 the
// span is 2.5, so index 0 takes pixels 0, 1, 2 with shares 0.4, 0.4, 0.2 and index 1 starts at 2
// with 0.2, 0.4, 0.4; enlarging 2 into 4 gives span 0.5 and one source pixel of share 1 each.
std::vector<Footprint> footprints(std::int32_t from, std::int32_t to) {
    const double span = static_cast<double>(from) / to;
    std::vector<Footprint> result(static_cast<std::size_t>(to));
    for (std::int32_t i = 0; i < to; ++i) {
        const double start = i * span;
        // Clamped to from so that rounding in (i + 1) * span cannot reach past the last source
        // pixel.
        const double end = std::min<double>(from, (i + 1) * span);
        Footprint& footprint = result[static_cast<std::size_t>(i)];
        footprint.first = static_cast<std::int32_t>(start);
        for (std::int32_t j = footprint.first; j < from && j < end; ++j) {
            const double inside = std::min<double>(end, j + 1) - std::max<double>(start, j);
            footprint.shares.push_back(static_cast<float>(inside / span));
        }
    }
    return result;
}

using Channels = std::array<float, 4>;

// Splits 0xAARRGGBB into alpha, red, green and blue in that order, each 0 to 255.
Channels channelsOf(std::uint32_t pixel) {
    return {static_cast<float>(pixel >> 24), static_cast<float>((pixel >> 16) & 0xFF),
            static_cast<float>((pixel >> 8) & 0xFF), static_cast<float>(pixel & 0xFF)};
}

// Rounds each channel to nearest by adding 0.5, clamps it to 0..255 and shifts it in, so the first
// channel, alpha, ends in the top byte.
std::uint32_t pixelOf(const Channels& channels) {
    std::uint32_t pixel = 0;
    for (const float value : channels) {
        pixel = (pixel << 8) | static_cast<std::uint32_t>(std::clamp(value + 0.5f, 0.0f, 255.0f));
    }
    return pixel;
}

} // namespace

void averageByArea(const PixelRows& from, const PixelRows& to) {
    const std::vector<Footprint> across = footprints(from.width, to.width);
    const std::vector<Footprint> down = footprints(from.height, to.height);
    // Rows first: every source row resampled to the destination's width.
    std::vector<Channels> narrowed(static_cast<std::size_t>(to.width) * from.height);
    // The narrowed buffer keeps float channels, so the only rounding happens in pixelOf after the
    // second pass.
    for (std::int32_t y = 0; y < from.height; ++y) {
        const std::uint32_t* row = from.pixels.data() + static_cast<std::size_t>(y) * from.width;
        for (std::int32_t x = 0; x < to.width; ++x) {
            const Footprint& footprint = across[static_cast<std::size_t>(x)];
            Channels sum{};
            for (std::size_t k = 0; k < footprint.shares.size(); ++k) {
                const Channels source = channelsOf(row[footprint.first + k]);
                for (std::size_t c = 0; c < sum.size(); ++c) {
                    sum[c] += footprint.shares[k] * source[c];
                }
            }
            narrowed[static_cast<std::size_t>(y) * to.width + x] = sum;
        }
    }
    // Second pass: each destination row sums the narrowed rows its vertical footprint covers, in
    // the same column.
    for (std::int32_t y = 0; y < to.height; ++y) {
        const Footprint& footprint = down[static_cast<std::size_t>(y)];
        for (std::int32_t x = 0; x < to.width; ++x) {
            Channels sum{};
            for (std::size_t k = 0; k < footprint.shares.size(); ++k) {
                const Channels& source =
                    narrowed[(footprint.first + k) * static_cast<std::size_t>(to.width) + x];
                for (std::size_t c = 0; c < sum.size(); ++c) {
                    sum[c] += footprint.shares[k] * source[c];
                }
            }
            // Writing through to is allowed although it is const, because the span refers to
            // pixels it does not own.
            to.pixels[static_cast<std::size_t>(y) * to.width + x] = pixelOf(sum);
        }
    }
}

} // namespace toolkit::win32
