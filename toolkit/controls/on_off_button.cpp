/*
 * Draws a two-state button from the upper or lower half of its background bitmap, and flips its
 * value between minimum and maximum on each press. Each flip is reported to the listener.
 */
#include "toolkit/controls/on_off_button.h"

#include "toolkit/bitmap.h"

namespace toolkit {

COnOffButton::COnOffButton(const CRect& size, CControlListener* listener, std::int32_t tag,
                           CBitmap* background, std::int32_t style)
    : CControl(size, listener, tag, background), style_(style) {}

std::int32_t COnOffButton::getStyle() const {
    return style_;
}

void COnOffButton::setStyle(std::int32_t style) {
    style_ = style;
}

bool COnOffButton::isOn(float value) const {
    // The midpoint splits off from on: with minimum 0 and maximum 1, a value of 0.5 is off and 0.6
    // is on.
    return value > (minimum_ + maximum_) * 0.5f;
}

void COnOffButton::drawControl(CDrawContext* context) {
    const CBitmap* images = getBackground();
    const std::int32_t imageHeight = images ? images->getHeight() / 2 : 0;
    drawBackgroundPiece(context, size_, CPoint(0, isOn(drawnValue()) ? imageHeight : 0));
}

void COnOffButton::beginTracking(CDrawContext* context, const CPoint&, std::int32_t) {
    // The test reads the value before the press, so each press lands on the opposite extreme.
    setValue(isOn(getValue()) ? minimum_ : maximum_);
    reportChange(context);
}

bool COnOffButton::isTypeOf(const char* className) const {
    return nameIsOneOf(className, {"COnOffButton", "CControl", "CView"});
}

} // namespace toolkit
