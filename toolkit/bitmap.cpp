/*
 * Loads a picture by the low 16 bits of its resource id. The double-density twin is looked up
 * lazily, and only once per load. draw, drawTransparent and drawAlphaBlend all go through paint,
 * which differs only in the blend passed. paint copies pixels straight when the scale matches (no
 * zoom, or the twin at exactly 200 %). Otherwise it hands a source rectangle in image pixels to
 * the device's scaled draw.
 */
#include "toolkit/bitmap.h"

#include "toolkit/bitmap_density.h"
#include "toolkit/draw_context.h"
#include "toolkit/platform/device.h"

namespace toolkit {

CBitmap::CBitmap(std::int32_t resourceId) : resourceId_(resourceId) {
    loadFromResource(resourceId);
}

CBitmap::~CBitmap() {
    unload();
}

// Resetting twinLooked_ makes the twin lookup happen again for whichever resource is loaded next.
void CBitmap::unload() {
    image_.reset();
    twin_.reset();
    twinLooked_ = false;
    width_ = 0;
    height_ = 0;
}

bool CBitmap::loadFromResource(std::int32_t resourceId) {
    unload();
    resourceId_ = resourceId;
    // Only the low 16 bits choose the image; resourceId_ keeps the full value that getResourceID
    // returns.
    image_ = platform::loadImage(resourceId & 0xFFFF);
    if (!image_) {
        return false;
    }
    width_ = image_->width();
    height_ = image_->height();
    return true;
}

// The bitmap is emptied before failing, so a bitmap that was loaded is left with no image.
bool CBitmap::loadFromPath(const char*) {
    unload();
    return false;
}

// The lookup runs once even when no twin exists; twinLooked_ stops a missing twin from being
// searched for on every paint.
const platform::Image* CBitmap::twin() {
    if (!twinLooked_) {
        twinLooked_ = true;
        twin_ = platform::loadImage((resourceId_ & 0xFFFF) + kDoubleDensityIdOffset);
    }
    return twin_.get();
}

void CBitmap::paint(CDrawContext* context, const CRect& dest, CPoint src,
                    const platform::ImageBlend& blend) {
    platform::Device* device = context ? context->getSystemContext() : nullptr;
    // Without a loaded picture or a device to draw on, nothing is drawn.
    if (!image_ || !device) {
        return;
    }
    const Zoom zoom = context->getZoom();
    const CRect target = dest.offsetBy(context->getOffset());
    const platform::Image* twin = zoom.isIdentity() ? nullptr : this->twin();
    // With no zoom, or with the twin at 200 %, one image pixel is one device pixel, so the picture
    // is copied unscaled. With the twin, src (10, 5) reads from (20, 10).
    if (zoom.isIdentity() || (twin && zoom.percent() == 200)) {
        const platform::Image& image = twin ? *twin : *image_;
        const CRect to = zoom.toDevice(target);
        const CPoint from = twin ? CPoint(2 * src.h, 2 * src.v) : src;
        switch (blend.kind) {
        case platform::ImageBlend::Kind::opaque:
            device->drawImage(image, to, from);
            break;
        case platform::ImageBlend::Kind::keyed:
            device->drawImageKeyed(image, to, from, blend.key);
            break;
        case platform::ImageBlend::Kind::blended:
            device->drawImageBlended(image, to, from, blend.alpha);
            break;
        }
        return;
    }
    // In every other case, the source rectangle is dest's size at src in the drawn image's pixels.
    // With the twin, src.h 10 and a 30-wide dest give source columns 20 to 80, which are then
    // scaled to the zoomed target.
    const std::int32_t density = twin ? 2 : 1;
    const CRect source(density * src.h, density * src.v, density * (src.h + dest.width()),
                       density * (src.v + dest.height()));
    device->drawImageScaled(twin ? *twin : *image_, zoom.toDevice(target), source, blend);
}

void CBitmap::draw(CDrawContext* context, const CRect& dest, CPoint src) {
    paint(context, dest, src, {});
}

void CBitmap::drawTransparent(CDrawContext* context, const CRect& dest, CPoint src) {
    // Alpha 255 goes with the keyed blend; only pixels of transparentColor_ are skipped.
    paint(context, dest, src, {platform::ImageBlend::Kind::keyed, transparentColor_, 255});
}

void CBitmap::drawAlphaBlend(CDrawContext* context, const CRect& dest, CPoint src,
                             std::uint8_t alpha) {
    paint(context, dest, src, {platform::ImageBlend::Kind::blended, {}, alpha});
}

} // namespace toolkit
