// The bitmaps drawn at twice the density: each twin loads at twice its frame-pixel twin's size,
// shows the same picture with every control in the same place, and carries detail that no
// enlargement of the frame-pixel picture has.
#include "tests/resources/editor_strips.h"
#include "toolkit/bitmap.h"
#include "toolkit/bitmap_density.h"
#include "toolkit/offscreen_context.h"
#include "toolkit/platform/device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace toolkit {
namespace {

using testing::kAbout;
using testing::kStrips;
using testing::Strip;

// A picture's red, green and blue as numbers, row after row.
struct Plane {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<float> values;

    Plane(std::int32_t w, std::int32_t h) : width(w), height(h), values(3 * w * h) {}
    float& at(std::int32_t h, std::int32_t v, int channel) {
        return values[3 * (v * width + h) + channel];
    }
    float at(std::int32_t h, std::int32_t v, int channel) const {
        return values[3 * (v * width + h) + channel];
    }
};

// A bitmap's pixels as the toolkit draws it, and whether each is its key colour.
struct Loaded {
    Plane plane{0, 0};
    std::vector<bool> keyed;
};

Loaded load(std::int32_t id) {
    auto* bitmap = new CBitmap(id);
    const std::int32_t width = bitmap->getWidth();
    const std::int32_t height = bitmap->getHeight();
    auto* context = new COffscreenContext(nullptr, width, height);
    bitmap->draw(context, CRect(0, 0, width, height));
    Loaded loaded{Plane(width, height), std::vector<bool>(width * height)};
    for (std::int32_t v = 0; v < height; ++v) {
        for (std::int32_t h = 0; h < width; ++h) {
            const CColor c = context->getSystemContext()->pixel({h, v});
            loaded.plane.at(h, v, 0) = c.red;
            loaded.plane.at(h, v, 1) = c.green;
            loaded.plane.at(h, v, 2) = c.blue;
            loaded.keyed[v * width + h] = c.sameRgb(bitmap->getTransparentColor());
        }
    }
    context->forget();
    bitmap->forget();
    return loaded;
}

// Each 2 x 2 block of dense pixels averaged into one.
Plane halve(const Plane& dense) {
    Plane half(dense.width / 2, dense.height / 2);
    for (std::int32_t v = 0; v < half.height; ++v) {
        for (std::int32_t h = 0; h < half.width; ++h) {
            for (int c = 0; c < 3; ++c) {
                half.at(h, v, c) =
                    (dense.at(2 * h, 2 * v, c) + dense.at(2 * h + 1, 2 * v, c) +
                     dense.at(2 * h, 2 * v + 1, c) + dense.at(2 * h + 1, 2 * v + 1, c)) /
                    4;
            }
        }
    }
    return half;
}

// Twice the size by linear interpolation between pixel centres (edges held), as a filtered
// enlargement draws it.
Plane enlarge(const Plane& plane) {
    Plane big(2 * plane.width, 2 * plane.height);
    const auto clampedAt = [&](std::int32_t h, std::int32_t v, int c) {
        return plane.at(std::clamp(h, 0, plane.width - 1), std::clamp(v, 0, plane.height - 1), c);
    };
    for (std::int32_t v = 0; v < big.height; ++v) {
        for (std::int32_t h = 0; h < big.width; ++h) {
            // A dense pixel lies a quarter of a pixel from its source pixel's centre.
            const std::int32_t sh = h / 2, sv = v / 2;
            const std::int32_t nh = sh + (h % 2 == 0 ? -1 : 1);
            const std::int32_t nv = sv + (v % 2 == 0 ? -1 : 1);
            for (int c = 0; c < 3; ++c) {
                big.at(h, v, c) = (9 * clampedAt(sh, sv, c) + 3 * clampedAt(nh, sv, c) +
                                   3 * clampedAt(sh, nv, c) + clampedAt(nh, nv, c)) /
                                  16;
            }
        }
    }
    return big;
}

// The mean square of each dense pixel's difference from its 2 x 2 block's mean: the detail finer
// than a frame pixel. A picture enlarged by pixel doubling has none.
double fineDetail(const Plane& dense) {
    const Plane half = halve(dense);
    double sum = 0;
    for (std::int32_t v = 0; v < dense.height; ++v) {
        for (std::int32_t h = 0; h < dense.width; ++h) {
            for (int c = 0; c < 3; ++c) {
                const double d = dense.at(h, v, c) - half.at(h / 2, v / 2, c);
                sum += d * d;
            }
        }
    }
    return sum / static_cast<double>(dense.values.size());
}

// Mean absolute difference per channel between a's pixels in rect and b's pixels shifted by
// (dh, dv) from them.
double meanDifference(const Plane& a, const Plane& b, const CRect& rect, std::int32_t dh = 0,
                      std::int32_t dv = 0) {
    double sum = 0;
    for (std::int32_t v = rect.top; v < rect.bottom; ++v) {
        for (std::int32_t h = rect.left; h < rect.right; ++h) {
            for (int c = 0; c < 3; ++c) {
                sum += std::fabs(a.at(h, v, c) - b.at(h + dh, v + dv, c));
            }
        }
    }
    return sum / (3.0 * rect.width() * rect.height());
}

TEST(DoubleDensityBitmaps, EachTwinLoadsAtTwiceItsTwinsSize) {
    for (const Strip& strip : kStrips) {
        SCOPED_TRACE(strip.id);
        auto* twin = new CBitmap(strip.id + kDoubleDensityIdOffset);
        ASSERT_TRUE(twin->isLoaded());
        EXPECT_EQ(twin->getWidth(), 2 * strip.width);
        EXPECT_EQ(twin->getHeight(), 2 * strip.height);
        twin->forget();
    }
}

// Halved, each image of a twin is its frame-pixel image: the two differ by about a level in the
// mean (measured: 0.35 to 1.16 of 255 per image, the most in the small arrow buttons), so 2 levels
// leaves room for changes in the artwork but not for a control drawn elsewhere. Moving either by
// one frame pixel at least doubles the difference (measured: 4 to 30 times), and any other image
// of the strip differs by half as much again (measured: at least 2.46 times, the ratio knob's
// neighbours): the images are in the same order, and nothing in them moved.
TEST(DoubleDensityBitmaps, EachImageHalvedIsItsTwinsImageInPlace) {
    const double closeEnough = 2.0;
    for (const Strip& strip : kStrips) {
        const Plane single = load(strip.id).plane;
        const Plane half = halve(load(strip.id + kDoubleDensityIdOffset).plane);
        ASSERT_EQ(half.width, single.width);
        ASSERT_EQ(half.height, single.height);
        const std::int32_t frameHeight = strip.height / strip.images;
        for (std::int32_t image = 0; image < strip.images; ++image) {
            SCOPED_TRACE(::testing::Message() << strip.id << " image " << image);
            const std::int32_t top = image * frameHeight;
            // One pixel inside the image, so that every shift stays in it.
            const CRect inside(1, top + 1, strip.width - 1, top + frameHeight - 1);
            const double own = meanDifference(half, single, inside);
            EXPECT_LT(own, closeEnough);
            for (const auto& [dh, dv] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                EXPECT_GT(meanDifference(half, single, inside, dh, dv), 2 * own)
                    << "shifted by " << dh << ", " << dv;
            }
            const CRect whole(0, top, strip.width, top + frameHeight);
            for (std::int32_t other = 0; other < strip.images; ++other) {
                const std::int32_t shift = (other - image) * frameHeight;
                // The arrow buttons' unused fourth image repeats their first.
                if (meanDifference(single, single, whole, 0, shift) > 0) {
                    EXPECT_GT(meanDifference(half, single, whole, 0, shift), 1.5 * own)
                        << "against image " << other;
                }
            }
        }
    }
}

// Detail finer than a frame pixel (fineDetail: the mean square of each pixel's difference from
// its 2 x 2 block's mean) is none at all in a frame-pixel picture enlarged by pixel doubling and
// little in one enlarged by interpolation, which spreads each edge over two pixels. Drawn at the
// finer pixels, the twins have 3.4 (the rocker) to 8.9 (the meter face) times what interpolation
// gives, so twice that still tells drawing from enlarging.
TEST(DoubleDensityBitmaps, TwinsHaveDetailThatEnlargingTheirTwinsDoesNotGive) {
    for (const Strip& strip : kStrips) {
        SCOPED_TRACE(strip.id);
        const double enlarged = fineDetail(enlarge(load(strip.id).plane));
        EXPECT_GT(fineDetail(load(strip.id + kDoubleDensityIdOffset).plane), 2 * enlarged);
    }
}

// A pixel of the key colour lets the panel through where the editor draws a bitmap keyed, so the
// twins have key pixels exactly under their frame-pixel twin's.
TEST(DoubleDensityBitmaps, KeyColourOnlyWhereTheTwinHasIt) {
    for (const Strip& strip : kStrips) {
        SCOPED_TRACE(strip.id);
        const Loaded single = load(strip.id);
        const Loaded dense = load(strip.id + kDoubleDensityIdOffset);
        int misplaced = 0;
        for (std::int32_t v = 0; v < dense.plane.height; ++v) {
            for (std::int32_t h = 0; h < dense.plane.width; ++h) {
                misplaced += dense.keyed[v * dense.plane.width + h] !=
                             single.keyed[(v / 2) * single.plane.width + h / 2];
            }
        }
        EXPECT_EQ(misplaced, 0);
    }
}

// The about picture's thin gold rule under the title is one frame pixel high (row 112, columns 40
// to 360): at twice the density it is two equal rows, not a row and a faded fraction of one. The
// two rows differ by 0.2 levels in the mean, and each from the plate beside it by 56.
TEST(DoubleDensityBitmaps, AboutPicturesRuleIsOneCrispLine) {
    const Plane about = load(kAbout + kDoubleDensityIdOffset).plane;
    const CRect upperRow(80, 224, 720, 225);
    const double betweenRows = meanDifference(about, about, upperRow, 0, 1);
    const double fromAbove = meanDifference(about, about, upperRow, 0, -1);
    const double fromBelow = meanDifference(about, about, upperRow.offsetBy({0, 1}), 0, 1);
    EXPECT_GT(fromAbove, 30);
    EXPECT_GT(fromBelow, 30);
    EXPECT_LT(betweenRows, 2);
}

} // namespace
} // namespace toolkit
