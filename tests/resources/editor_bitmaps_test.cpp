// The editor's bitmaps as the toolkit loads them: their sizes and film-strip layouts, and how each
// strip meets the panel that the frame draws behind it.
#include "tests/resources/editor_strips.h"
#include "toolkit/bitmap.h"
#include "toolkit/offscreen_context.h"
#include "toolkit/platform/device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>

namespace toolkit {
namespace {

using testing::kAbout;
using testing::kPanel;
using testing::kStrips;
using testing::Strip;

// A window-sized surface that bitmaps are drawn into opaque, as the editor's controls draw them.
class Screen {
public:
    Screen() : context_(new COffscreenContext(nullptr, 400, 309)) {}
    // The surface with the whole of a picture drawn at its origin.
    Screen(std::int32_t id, std::int32_t width, std::int32_t height) : Screen() {
        draw(id, CRect(0, 0, width, height));
    }
    ~Screen() { context_->forget(); }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    void draw(std::int32_t id, const CRect& dest, CPoint src = {}) {
        auto* bitmap = new CBitmap(id);
        bitmap->draw(context_, dest, src);
        bitmap->forget();
    }
    CColor at(std::int32_t h, std::int32_t v) const {
        return context_->getSystemContext()->pixel({h, v});
    }

private:
    COffscreenContext* context_;
};

// Counts the pixels of area, or of its outer edge only, for which test holds.
int countPixels(const CRect& area, bool edgeOnly,
                const std::function<bool(std::int32_t, std::int32_t)>& test) {
    int count = 0;
    for (std::int32_t v = area.top; v < area.bottom; ++v) {
        for (std::int32_t h = area.left; h < area.right; ++h) {
            const bool edge =
                h == area.left || h == area.right - 1 || v == area.top || v == area.bottom - 1;
            if ((edge || !edgeOnly) && test(h, v)) {
                ++count;
            }
        }
    }
    return count;
}

TEST(EditorBitmaps, EachLoadsWithItsSizeAndWholeImagesTheSizeOfItsControl) {
    for (const Strip& strip : kStrips) {
        SCOPED_TRACE(strip.id);
        auto* bitmap = new CBitmap(strip.id);
        ASSERT_TRUE(bitmap->isLoaded());
        EXPECT_EQ(bitmap->getWidth(), strip.width);
        EXPECT_EQ(bitmap->getHeight(), strip.height);
        EXPECT_EQ(bitmap->getHeight() % strip.images, 0);
        if (strip.place.width() > 0) {
            EXPECT_EQ(strip.place.width(), strip.width);
            EXPECT_EQ(strip.place.height(), strip.height / strip.images);
        }
        bitmap->forget();
    }
}

// Every image of a control carries the panel under it: its edge matches the panel around it,
// and a button at rest looks exactly like the panel's own picture of it.
TEST(EditorBitmaps, StripsMeetThePanelWithoutSeams) {
    const Screen panel(kPanel, 400, 309);
    for (const Strip& strip : kStrips) {
        if (strip.place.width() == 0) {
            continue;
        }
        const std::int32_t frameHeight = strip.height / strip.images;
        const bool button = strip.width <= 31;
        for (std::int32_t image = 0; image < strip.images; ++image) {
            SCOPED_TRACE(::testing::Message() << strip.id << " image " << image);
            Screen shown;
            shown.draw(strip.id, strip.place, CPoint(0, image * frameHeight));
            EXPECT_EQ(countPixels(strip.place, !(button && image == 0),
                                  [&](std::int32_t h, std::int32_t v) {
                                      return shown.at(h, v) != panel.at(h, v);
                                  }),
                      0);
        }
    }
}

TEST(EditorBitmaps, NameFieldBoxHasTheEditFieldsBackgroundColour) {
    const Screen panel(kPanel, 400, 309);
    const CColor editField{207, 222, 235, 255};
    EXPECT_EQ(
        countPixels(CRect(138, 285, 251, 299), false,
                    [&](std::int32_t h, std::int32_t v) { return panel.at(h, v) != editField; }),
        0);
}

// The about screen writes its version in light grey at (299, 70): the picture keeps that dark.
TEST(EditorBitmaps, AboutPictureKeepsTheVersionTextOnADarkGround) {
    const Screen about(kAbout, 400, 276);
    const std::uint8_t darkEnough = 80;
    EXPECT_EQ(countPixels(CRect(296, 66, 344, 85), false,
                          [&](std::int32_t h, std::int32_t v) {
                              const CColor c = about.at(h, v);
                              return std::max({c.red, c.green, c.blue}) >= darkEnough;
                          }),
              0);
}

} // namespace
} // namespace toolkit
