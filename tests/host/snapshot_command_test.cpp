// amberlow snapshot as a user runs it: the picture of the editor the plug-in binary draws.
#include "host_command_fixture.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

class SnapshotCommandTest : public HostCommandTest {
public:
    int snapshot(const std::string& arguments) { return run("snapshot " + arguments); }

    // The picture's size and pixels (0xRRGGBB, row by row); empty for no picture.
    struct Picture {
        int width = 0;
        int height = 0;
        std::vector<std::uint32_t> pixels;

        // How many pixels differ from other's, and by how much at most in any channel, leaving
        // out those inside any of the rectangles skipped (left, top, right, bottom).
        std::pair<int, int>
        differenceFrom(const Picture& other,
                       std::initializer_list<std::array<int, 4>> skipped) const {
            int count = 0;
            int largest = 0;
            for (std::size_t at = 0; at < pixels.size(); ++at) {
                const int x = static_cast<int>(at) % width;
                const int y = static_cast<int>(at) / width;
                if (std::any_of(skipped.begin(), skipped.end(), [x, y](const auto& r) {
                        return x >= r[0] && x < r[2] && y >= r[1] && y < r[3];
                    })) {
                    continue;
                }
                int pixelLargest = 0;
                for (int shift : {0, 8, 16}) {
                    const int a = static_cast<int>((pixels[at] >> shift) & 0xFF);
                    const int b = static_cast<int>((other.pixels[at] >> shift) & 0xFF);
                    pixelLargest = std::max(pixelLargest, std::abs(a - b));
                }
                count += pixelLargest > 0 ? 1 : 0;
                largest = std::max(largest, pixelLargest);
            }
            return {count, largest};
        }

        // Whether any pixel of the rectangle differs from other's.
        bool differsIn(const Picture& other, int left, int top, int right, int bottom) const {
            for (int y = top; y < bottom; ++y) {
                for (int x = left; x < right; ++x) {
                    const auto at = static_cast<std::size_t>(y * width + x);
                    if (pixels[at] != other.pixels[at]) {
                        return true;
                    }
                }
            }
            return false;
        }
    };
    Picture read(const std::string& name) const { return readFile(path(name)); }
    static Picture readFile(const std::string& file) {
        cairo_surface_t* surface = cairo_image_surface_create_from_png(file.c_str());
        Picture picture;
        if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
            picture.width = cairo_image_surface_get_width(surface);
            picture.height = cairo_image_surface_get_height(surface);
            for (int y = 0; y < picture.height; ++y) {
                const auto* row = reinterpret_cast<const std::uint32_t*>(
                    cairo_image_surface_get_data(surface) +
                    y * cairo_image_surface_get_stride(surface));
                for (int x = 0; x < picture.width; ++x) {
                    picture.pixels.push_back(row[x] & 0xFFFFFF);
                }
            }
        }
        cairo_surface_destroy(surface);
        return picture;
    }
};

TEST_F(SnapshotCommandTest, DrawsTheEditorInTheStateAsked) {
    ASSERT_EQ(snapshot("factory.png"), 0) << errors();
    EXPECT_EQ(output(), "wrote factory.png (400 x 309)\n");
    ASSERT_EQ(snapshot("loud.png --set Output=1 --meter -24"), 0) << errors();
    ASSERT_EQ(snapshot("about.png --about --program 3"), 0) << errors();
    const Picture factory = read("factory.png");
    ASSERT_EQ(factory.width, 400);
    ASSERT_EQ(factory.height, 309);
    const Picture loud = read("loud.png");
    const Picture about = read("about.png");
    ASSERT_EQ(loud.pixels.size(), factory.pixels.size());
    ASSERT_EQ(about.pixels.size(), factory.pixels.size());
    // The needle and the output knob moved and nothing else; the about picture covers the
    // panel above the preset bar, where only the program's name changed.
    EXPECT_TRUE(loud.differsIn(factory, 150, 66, 250, 109));
    EXPECT_TRUE(loud.differsIn(factory, 258, 143, 372, 257));
    EXPECT_FALSE(loud.differsIn(factory, 0, 143, 257, 257));
    EXPECT_TRUE(about.differsIn(factory, 28, 143, 142, 257));
    EXPECT_TRUE(about.differsIn(factory, 138, 285, 251, 299));
    EXPECT_FALSE(about.differsIn(factory, 0, 276, 138, 309));
    EXPECT_FALSE(about.differsIn(factory, 251, 276, 400, 309));
}

// The pictures of the editor at its own size from before it could be shown at other sizes: the
// same bytes on the system they were made on (Debian 12). Elsewhere the text the editor sets in
// the system's font (the program's name, the about screen's version) is the system's own
// rasteriser's, and its cairo may round an antialiased edge of the generated artwork by one level
// (seen on Debian 13: one pixel of the switch): the text is left out there, and one level let
// through.
TEST_F(SnapshotCommandTest, AtItsOwnSizeEveryPictureIsTheOneItWasBeforeSizesCame) {
    constexpr std::array<int, 4> kNameText{138, 285, 251, 299};
    constexpr std::array<int, 4> kVersionText{299, 70, 340, 81};
    const struct {
        const char* fixture;
        const char* arguments;
    } kCases[] = {
        {"factory.png", ""},
        {"about.png", "--about --program 3"},
        {"glue-meter.png", "--program 'Glue Things Together' --meter -6"},
        {"loud.png", "--set Output=1 --set Process=clear --meter -24 --zoom 100"},
    };
    for (const auto& c : kCases) {
        ASSERT_EQ(snapshot(std::string("now.png ") + c.arguments), 0) << errors();
        const Picture before = readFile((kFixtures / "snapshots" / c.fixture).string());
        const Picture now = read("now.png");
        ASSERT_EQ(now.width, before.width) << c.fixture;
        ASSERT_EQ(now.height, before.height) << c.fixture;
        const auto [count, largest] = now.differenceFrom(before, {kNameText, kVersionText});
        EXPECT_LE(largest, 1) << c.fixture;
        EXPECT_LE(count, 16) << c.fixture;
    }
}

// Mean over the channels of |a - b|, a at twice b's size box-averaged down to it, within b's
// rectangle.
double meanDifferenceHalved(const SnapshotCommandTest::Picture& twice,
                            const SnapshotCommandTest::Picture& once, int left, int top, int right,
                            int bottom);

TEST_F(SnapshotCommandTest, AtTwiceTheSizeTheLayoutIsTheSameAndTheEdgesSharper) {
    const std::string state = " --program 'Glue Things Together' --meter -6";
    ASSERT_EQ(snapshot("once.png" + state), 0) << errors();
    ASSERT_EQ(snapshot("twice.png --zoom 200" + state), 0) << errors();
    EXPECT_EQ(output(), "wrote twice.png (800 x 618)\n");
    const Picture once = read("once.png");
    const Picture twice = read("twice.png");
    ASSERT_EQ(twice.width, 800);
    ASSERT_EQ(twice.height, 618);

    // Every control where it is at 100 %: the picture halved differs little from the 100 %
    // one in each control's rectangle (measured: 0.3 to 1.1 of 255), where the same control one
    // pixel off differs by 4 to 15. The name field's text is left out: its letters are set by
    // the system's font at each size.
    const struct {
        const char* name;
        int left, top, right, bottom;
    } kControls[] = {
        {"panel", 0, 0, 400, 309},           {"time", 28, 143, 142, 257},
        {"compression", 143, 143, 257, 257}, {"output", 258, 143, 372, 257},
        {"ratio", 50, 50, 120, 120},         {"meter", 150, 66, 250, 109},
        {"switch", 262, 46, 368, 124},
    };
    for (const auto& c : kControls) {
        EXPECT_LT(meanDifferenceHalved(twice, once, c.left, c.top, c.right, c.bottom), 2.5)
            << c.name;
    }

    // Sharper than enlarging: each 2 x 2 block of the 200 % picture has detail of its own (its
    // pixels' mean square distance from the block's mean), where the 100 % picture enlarged by
    // interpolation has only the gentle slope between neighbours.
    double drawn = 0.0;
    double enlarged = 0.0;
    for (int y = 0; y + 1 < once.height; ++y) {
        for (int x = 0; x + 1 < once.width; ++x) {
            for (int shift : {0, 8, 16}) {
                auto channel = [shift](const Picture& p, int px, int py) {
                    return static_cast<double>(
                        (p.pixels[static_cast<std::size_t>(py * p.width + px)] >> shift) & 0xFF);
                };
                double block[4];
                double interpolated[4];
                for (int i = 0; i < 4; ++i) {
                    const int dx = i % 2;
                    const int dy = i / 2;
                    block[i] = channel(twice, 2 * x + dx, 2 * y + dy);
                    // Bilinear at the 200 % pixel's centre: a quarter of the way to the neighbour.
                    const double wx = dx ? 0.25 : 0.0;
                    const double wy = dy ? 0.25 : 0.0;
                    interpolated[i] = (1 - wx) * (1 - wy) * channel(once, x, y) +
                                      wx * (1 - wy) * channel(once, x + 1, y) +
                                      (1 - wx) * wy * channel(once, x, y + 1) +
                                      wx * wy * channel(once, x + 1, y + 1);
                }
                for (const double* values : {block, interpolated}) {
                    const double mean = (values[0] + values[1] + values[2] + values[3]) / 4.0;
                    double square = 0.0;
                    for (int i = 0; i < 4; ++i) {
                        square += (values[i] - mean) * (values[i] - mean);
                    }
                    (values == block ? drawn : enlarged) += square / 4.0;
                }
            }
        }
    }
    EXPECT_GT(drawn, 2.0 * enlarged) << "drawn " << drawn << ", enlarged " << enlarged;
}

double meanDifferenceHalved(const SnapshotCommandTest::Picture& twice,
                            const SnapshotCommandTest::Picture& once, int left, int top, int right,
                            int bottom) {
    double total = 0.0;
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            for (int shift : {0, 8, 16}) {
                auto at = [&](int px, int py) {
                    return static_cast<int>(
                        (twice.pixels[static_cast<std::size_t>(py * twice.width + px)] >> shift) &
                        0xFF);
                };
                const double halved = (at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) +
                                       at(2 * x, 2 * y + 1) + at(2 * x + 1, 2 * y + 1)) /
                                      4.0;
                const int own = static_cast<int>(
                    (once.pixels[static_cast<std::size_t>(y * once.width + x)] >> shift) & 0xFF);
                total += std::abs(halved - own);
                ++count;
            }
        }
    }
    return total / count;
}

TEST_F(SnapshotCommandTest, RefusesWhatItCannotShowAndWritesNothing) {
    for (const char* refused : {"a.png --meter 3", "a.png --meter loud",
                                "a.png --program 'No Such Program'", "a.png --set Nothing=1", ""}) {
        EXPECT_EQ(snapshot(refused), 2) << refused;
        EXPECT_NE(errors().find("amberlow snapshot: "), std::string::npos) << errors();
    }
    EXPECT_FALSE(std::filesystem::exists(path("a.png")));
    EXPECT_EQ(snapshot("missing-dir/a.png"), 1);
    EXPECT_NE(errors().find("missing-dir/a.png: cannot write the picture"), std::string::npos);
}

} // namespace
