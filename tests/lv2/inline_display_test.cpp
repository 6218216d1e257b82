// Ardour's inline display through the interface a host uses: the plug-in asks for redraws from
// run at a modest rate while the gain reduction moves and none while it rests, and the picture
// changes with the gain reduction. The last picture is written to inline-display.png.
#include "lilv_test_host.h"

#include "plugin/lv2/inline_display_abi.h"
#include "plugin/lv2/port_table.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace lv2 = amberlow::lv2;

namespace {

constexpr double kHostRateHz = 48000.0;

struct DrawRequests {
    int count = 0;
    static void queue(void* handle) { ++static_cast<DrawRequests*>(handle)->count; }
};

std::vector<unsigned char> pixelsOf(const lv2::InlineDisplayImage& image) {
    std::vector<unsigned char> pixels;
    for (int y = 0; y < image.height; ++y) {
        const unsigned char* row = image.data + static_cast<std::ptrdiff_t>(y) * image.stride;
        pixels.insert(pixels.end(), row, row + image.width * 4);
    }
    return pixels;
}

void writePng(const lv2::InlineDisplayImage& image, const char* path) {
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        image.data, CAIRO_FORMAT_ARGB32, image.width, image.height, image.stride);
    EXPECT_EQ(cairo_surface_write_to_png(surface, path), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(surface);
}

class Lv2InlineDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(instance.instance(), nullptr);
        display = static_cast<const lv2::InlineDisplayInterface*>(
            lilv_instance_get_extension_data(instance.instance(), lv2::kInlineDisplayInterfaceUri));
        ASSERT_NE(display, nullptr);
    }

    // Seconds of a sine of amplitude, in blocks of uneven sizes.
    void play(double seconds, double amplitude) {
        const auto frames = static_cast<std::size_t>(seconds * kHostRateHz);
        const std::size_t blocks[] = {512, 64, 1000, 3};
        for (std::size_t done = 0, b = 0; done < frames; done += blocks[b], b = (b + 1) % 4) {
            for (std::size_t i = 0; i < blocks[b]; ++i) {
                left[i] = right[i] = static_cast<float>(
                    amplitude *
                    std::sin(2.0 * M_PI * 440.0 * static_cast<double>(done + i) / kHostRateHz));
            }
            instance.run(static_cast<std::uint32_t>(blocks[b]));
        }
    }

    const lv2::InlineDisplayImage* render(std::uint32_t width, std::uint32_t height) {
        return display->render(lilv_instance_get_handle(instance.instance()), width, height);
    }

    LilvTestWorld world;
    DrawRequests requests;
    lv2::InlineDisplayQueueDraw queueDraw{&requests, DrawRequests::queue};
    LV2_Feature feature{lv2::kInlineDisplayQueueDrawUri, &queueDraw};
    LilvTestInstance instance{world, kHostRateHz, &feature};
    std::vector<float> left = std::vector<float>(1000);
    std::vector<float> right = std::vector<float>(1000);
    const lv2::InlineDisplayInterface* display = nullptr;
};

TEST_F(Lv2InlineDisplay, TheGainReductionOverTime) {
    instance.connectAudio(left.data(), right.data(), left.data(), right.data());
    play(1.0, 0.0);
    EXPECT_EQ(requests.count, 0) << "a resting picture needs no redraw";
    const lv2::InlineDisplayImage* resting = render(200, 200);
    ASSERT_NE(resting, nullptr);
    EXPECT_EQ(resting->width, 200);
    EXPECT_GT(resting->height, 0);
    EXPECT_LE(resting->height, 200);
    const std::vector<unsigned char> restingPixels = pixelsOf(*resting);

    instance.control(lv2::kCompressionPort) = 10.0f;
    play(2.0, 0.8);
    EXPECT_GT(instance.control(lv2::kGainReductionPort), 6.0f);
    // About 20 redraws a second of audio: not one for every run.
    EXPECT_GE(requests.count, 35);
    EXPECT_LE(requests.count, 41);
    const lv2::InlineDisplayImage* compressing = render(200, 200);
    ASSERT_NE(compressing, nullptr);
    EXPECT_NE(pixelsOf(*compressing), restingPixels);
    writePng(*compressing, "inline-display.png");

    // A narrower strip gets a narrower picture; one of no pixel none.
    const lv2::InlineDisplayImage* narrow = render(100, 20);
    ASSERT_NE(narrow, nullptr);
    EXPECT_EQ(narrow->width, 100);
    EXPECT_LE(narrow->height, 20);
    EXPECT_EQ(render(0, 50), nullptr);
}

} // namespace
