/*
 * Runs the rocker through the control's tracking cycle. beginTracking remembers the value at
 * entry, and trackTo sets the value from the half the pointer is over. endTracking springs back to
 * 0 and reports it. The wheel makes the same press and release at once, inside one edit, and
 * drawing picks one of three film strip images from the drawn value.
 */
#include "toolkit/controls/rocker_switch.h"

namespace toolkit {

CRockerSwitch::CRockerSwitch(const CRect& size, CControlListener* listener, std::int32_t tag,
                             std::int32_t imageHeight, CBitmap* filmStrip, CPoint offset,
                             std::int32_t style)
    : CControl(size, listener, tag, filmStrip), offset_(offset), imageHeight_(imageHeight),
      style_(style) {}

void CRockerSwitch::drawControl(CDrawContext* context) {
    const float value = drawnValue();
    // Image index: 1.0 gives the third image, 0.0 the second and -1 the first. Each image sits
    // imageHeight_ below the last, so with imageHeight_ 20 a value of 1 draws from offset_ moved
    // down 40.
    const std::int32_t image = value == 1.0f ? 2 : value == 0.0f ? 1 : 0;
    drawBackgroundPiece(context, size_, CPoint(offset_).offset(0, image * imageHeight_));
}

void CRockerSwitch::beginTracking(CDrawContext*, const CPoint&, std::int32_t) {
    entryValue_ = getValue();
}

bool CRockerSwitch::trackTo(CDrawContext*, const CPoint& where, std::int32_t) {
    // All bounds inclusive: the middle line belongs to -1.
    CRect lower = size_;
    CRect upper = size_;
    // The split uses integer division, so a width of 41 from left 0 splits at 20.
    if (style_ == kHorizontal) {
        lower.right = upper.left = size_.left + size_.width() / 2;
    } else {
        lower.bottom = upper.top = size_.top + size_.height() / 2;
    }
    if (lower.pointInside(where)) {
        setValue(-1.0f);
    } else if (upper.pointInside(where)) {
        setValue(1.0f);
    } else {
        setValue(entryValue_);
    }
    return true;
}

bool CRockerSwitch::keepsTracking(std::int32_t held, std::int32_t) const {
    return held != 0;
}

void CRockerSwitch::endTracking(CDrawContext* context) {
    springBack(context);
}

void CRockerSwitch::springBack(CDrawContext* context) {
    setValue(0.0f);
    reportChange(context);
}

bool CRockerSwitch::onWheel(CDrawContext* context, const CPoint&, float distance) {
    if (!isMouseEnabled()) {
        return false;
    }
    // Keeps this control alive while the listener hears of the press and the spring back.
    const CReferenceHold hold(this);
    // A positive distance gives -1; zero or a negative one gives +1.
    setValue(distance > 0.0f ? -1.0f : 1.0f);
    beginEdit();
    reportIfChanged(context);
    springBack(context);
    endEdit();
    return true;
}

bool CRockerSwitch::isTypeOf(const char* className) const {
    return nameIsOneOf(className, {"CRockerSwitch", "CControl", "CView"});
}

} // namespace toolkit
