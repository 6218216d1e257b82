/*
 * Draws a memory store or recall button from a four-image film strip and tells the listener of
 * each press at once. beginTracking reports the press and sets pressed_, and endTracking clears
 * it. highlighted_ comes from setHighlight, and each change marks the view dirty so that the next
 * draw picks the new image.
 */
#include "editor/controls/tav_on_off_button.h"

#include "editor/controls/button_images.h"
#include "toolkit/bitmap.h"

namespace {
constexpr std::int32_t kImageCount = 4;
} // namespace

CTavOnOffButton::CTavOnOffButton(const toolkit::CRect& size, toolkit::CControlListener* listener,
                                 std::int32_t tag, toolkit::CBitmap* filmStrip)
    : COnOffButton(size, listener, tag, filmStrip) {}

void CTavOnOffButton::setHighlight(bool on) {
    if (on != highlighted_) {
        highlighted_ = on;
        setDirty(true);
    }
}

void CTavOnOffButton::drawControl(toolkit::CDrawContext* context) {
    const toolkit::CBitmap* strip = getBackground();
    // The image height is a quarter of the strip's height. With no background it is 0, so every
    // image starts at the top. For example, a 56-pixel strip gives 14, and the pressed image
    // starts 28 pixels down.
    const std::int32_t imageHeight = strip ? strip->getHeight() / kImageCount : 0;
    // Pressed wins over the highlight, so a held button shows pressed even with the pointer over
    // it.
    const std::int32_t image = pressed_       ? button_images::kPressed
                               : highlighted_ ? button_images::kPointerOver
                                              : 0;
    drawBackgroundPiece(context, size_, toolkit::CPoint(0, image * imageHeight));
}

void CTavOnOffButton::beginTracking(toolkit::CDrawContext* context, const toolkit::CPoint&,
                                    std::int32_t) {
    reportChange(context);
    pressed_ = true;
    setDirty(true);
}

void CTavOnOffButton::endTracking(toolkit::CDrawContext*) {
    pressed_ = false;
    setDirty(true);
}
