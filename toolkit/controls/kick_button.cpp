/*
 * A momentary button: trackTo sets the maximum while the pointer is inside the mouse area and the
 * minimum outside it, and endTracking drops back to the minimum on release. It reports each change
 * itself rather than through the base class.
 */
#include "toolkit/controls/kick_button.h"

namespace toolkit {

CKickButton::CKickButton(const CRect& size, CControlListener* listener, std::int32_t tag,
                         std::int32_t imageHeight, CBitmap* filmStrip, CPoint offset)
    : CControl(size, listener, tag, filmStrip), offset_(offset), imageHeight_(imageHeight) {}

void CKickButton::drawControl(CDrawContext* context) {
    // The pressed image is shown once the value is above the middle of the range.
    const bool pressed = drawnValue() > (minimum_ + maximum_) * 0.5f;
    drawBackgroundPiece(context, size_, CPoint(offset_).offset(0, pressed ? imageHeight_ : 0));
}

bool CKickButton::trackTo(CDrawContext* context, const CPoint& where, std::int32_t) {
    const float before = getValue();
    setValue(getMouseArea().pointInside(where) ? maximum_ : minimum_);
    // Every change is told once, also one back to the image still on screen.
    if (getValue() != before) {
        reportChange(context);
    }
    // The change is already reported above, so followPointer must not report it a second time.
    return false;
}

void CKickButton::endTracking(CDrawContext* context) {
    // No report when the pointer had already left the button and the value is at the minimum.
    if (getValue() != minimum_) {
        setValue(minimum_);
        reportChange(context);
    }
}

bool CKickButton::isTypeOf(const char* className) const {
    return nameIsOneOf(className, {"CKickButton", "CControl", "CView"});
}

} // namespace toolkit
