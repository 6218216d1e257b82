/*
 * Picks one of positionCount_ positions from the pointer's horizontal offset inside the switch and
 * stores it as a value in equal steps from 0 to 1. beginTracking fixes the width of a position
 * once for each gesture, and drawControl picks the matching image from the film strip.
 */
#include "toolkit/controls/horizontal_switch.h"

#include "toolkit/bitmap.h"
#include "toolkit/controls/pixels.h"

#include <algorithm>
#include <cmath>

namespace toolkit {

CHorizontalSwitch::CHorizontalSwitch(const CRect& size, CControlListener* listener,
                                     std::int32_t tag, std::int32_t imageHeight, CBitmap* filmStrip,
                                     CPoint offset)
    : CControl(size, listener, tag, filmStrip), offset_(offset), imageHeight_(imageHeight) {
    // A Control+click reset therefore returns the switch to its leftmost position.
    setDefaultValue(0.0f);
}

void CHorizontalSwitch::drawControl(CDrawContext* context) {
    const auto steps = static_cast<float>(positionCount_ - 1);
    // Rounds to the nearest position. With 3 positions, a value of 0.5 gives 1.5 and so image 1,
    // and 0.74 gives 1.98, also image 1.
    const std::int32_t image = truncateToPixels(steps * drawnValue() + 0.5f);
    drawBackgroundPiece(context, size_, CPoint(0, truncateToPixels(double(image) * imageHeight_)));
}

void CHorizontalSwitch::beginTracking(CDrawContext*, const CPoint&, std::int32_t) {
    // The positions divide the film strip's width; without one, the switch's own.
    const CBitmap* strip = getBackground();
    const std::int32_t width = strip && strip->getWidth() > 0 ? strip->getWidth() : size_.width();
    // The max guards against a zero width. For example, 90 pixels and 3 positions give 30 pixels
    // for each position.
    positionWidth_ = static_cast<float>(std::max(width, 1)) / static_cast<float>(positionCount_);
}

bool CHorizontalSwitch::trackTo(CDrawContext*, const CPoint& where, std::int32_t) {
    // At 45 pixels from the left edge: 45 / 30 = 1.5, truncated to 1, so the value is 0.5. Points
    // outside the switch clamp to 0 or 1.
    const float position = std::trunc(static_cast<float>(where.h - size_.left) / positionWidth_);
    setValue(std::clamp(position / static_cast<float>(positionCount_ - 1), 0.0f, 1.0f));
    // followPointer reports only when this value differs from the one the listener heard last.
    return true;
}

bool CHorizontalSwitch::keepsTracking(std::int32_t held, std::int32_t pressed) const {
    // Any change in the held buttons or modifiers ends the gesture, not just releasing the left
    // button.
    return held == pressed;
}

bool CHorizontalSwitch::isTypeOf(const char* className) const {
    return nameIsOneOf(className, {"CHorizontalSwitch", "CControl", "CView"});
}

} // namespace toolkit
