// Bitmaps drawn at another size through GDI: filtered smoothly, keyed pixels transparent before
// filtering (so an edge blends into what is under it instead of fringing with the key colour or
// going jagged), and nothing taken from outside the source rectangle.
#include "toolkit/platform/blit_library.h"
#include "toolkit/platform/device.h"
#include "toolkit/platform/win32/gdi_image.h"
#include "toolkit/platform/win32/win32.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace toolkit {
namespace {

constexpr CColor kKey{255, 0, 255, 255};
constexpr CColor kUnder{0, 0, 255, 255};

// A device-dependent bitmap, as the module's resources load, coloured by colourAt(x, y).
std::unique_ptr<win32::GdiImage> imageOf(std::int32_t width, std::int32_t height,
                                         const std::function<CColor(int, int)>& colourAt) {
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const CColor c = colourAt(x, y);
            SetPixelV(dc, x, y, RGB(c.red, c.green, c.blue));
        }
    }
    SelectObject(dc, previous);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return std::make_unique<win32::GdiImage>(bitmap, width, height);
}

// Three key-coloured columns, then white: at three quarters the edge falls inside column 2.
std::unique_ptr<win32::GdiImage> edgeImage(bool across) {
    return imageOf(8, 8,
                   [across](int x, int y) { return (across ? x : y) < 3 ? kKey : kColorWhite; });
}

struct Case {
    const char* name;
    platform::ImageBlend blend;
    // Along the edge's axis, the six pixels drawn from the eight at three quarters.
    std::vector<CColor> expected;
};

// The area each destination pixel covers: pixel 2 is three quarters white, one quarter key.
const Case kCases[] = {
    {"opaque", {}, {kKey, kKey, {255, 191, 255, 255}, kColorWhite, kColorWhite, kColorWhite}},
    {"keyed",
     {platform::ImageBlend::Kind::keyed, kKey, 255},
     {kUnder, kUnder, {191, 191, 255, 255}, kColorWhite, kColorWhite, kColorWhite}},
    {"blended at half",
     {platform::ImageBlend::Kind::blended, {}, 128},
     {{128, 0, 255, 255},
      {128, 0, 255, 255},
      {128, 96, 255, 255},
      {128, 128, 255, 255},
      {128, 128, 255, 255},
      {128, 128, 255, 255}}},
};

bool closeTo(CColor a, CColor b) {
    const int tolerance = 2;
    return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
           std::abs(a.blue - b.blue) <= tolerance;
}

TEST(Win32ScaledImage, EdgesAreFilteredByTheAreaEachPixelCoversAndKeyedOnesBlendIn) {
    // Held as a frame holds it: the blending blits live in the system's library.
    const auto blits = platform::loadBlitLibrary();
    for (const Case& c : kCases) {
        for (const bool across : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (across ? ", edge across" : ", edge down"));
            const auto image = edgeImage(across);
            const auto device = platform::createMemoryDevice(nullptr, 6, 6);
            device->setBrush(kUnder);
            device->fillRect(CRect(0, 0, 6, 6));
            device->drawImageScaled(*image, CRect(0, 0, 6, 6), CRect(0, 0, 8, 8), c.blend);
            for (int along = 0; along < 6; ++along) {
                for (int other = 0; other < 6; ++other) {
                    const CColor seen =
                        device->pixel(across ? CPoint(along, other) : CPoint(other, along));
                    EXPECT_TRUE(closeTo(seen, c.expected[along]))
                        << "pixel " << along << " along, " << other << " beside: (" << int(seen.red)
                        << "," << int(seen.green) << "," << int(seen.blue) << ")";
                }
            }
        }
    }
}

TEST(Win32ScaledImage, TakesNothingFromOutsideTheSourceRectangle) {
    const auto blits = platform::loadBlitLibrary();
    // A film strip of two images: red above white. The white one, shrunk and grown, stays white
    // up to its edges.
    const auto strip = imageOf(8, 16, [](int, int y) { return y < 8 ? kColorRed : kColorWhite; });
    for (const CRect& dest : {CRect(0, 0, 6, 6), CRect(0, 0, 12, 12)}) {
        SCOPED_TRACE(dest.width());
        const auto device = platform::createMemoryDevice(nullptr, 12, 12);
        device->setBrush(kColorWhite);
        device->fillRect(CRect(0, 0, 12, 12));
        device->drawImageScaled(*strip, dest, CRect(0, 8, 8, 16), {});
        for (int x = 0; x < dest.width(); ++x) {
            EXPECT_EQ(device->pixel({x, 0}), kColorWhite) << x;
            EXPECT_EQ(device->pixel({x, dest.height() - 1}), kColorWhite) << x;
        }
    }
}

} // namespace
} // namespace toolkit
