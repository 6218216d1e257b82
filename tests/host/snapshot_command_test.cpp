// amberlow snapshot as a user runs it: the picture of the editor the plug-in binary draws.
#include "host_command_fixture.h"

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

class SnapshotCommandTest : public HostCommandTest {
protected:
    int snapshot(const std::string& arguments) { return run("snapshot " + arguments); }

    // The picture's size and pixels (0xRRGGBB, row by row); empty for no picture.
    struct Picture {
        int width = 0;
        int height = 0;
        std::vector<std::uint32_t> pixels;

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
    Picture read(const std::string& name) const {
        cairo_surface_t* surface = cairo_image_surface_create_from_png(path(name).c_str());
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
