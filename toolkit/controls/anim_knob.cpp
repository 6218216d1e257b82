/*
 * Draws a knob from one film-strip image: sourceRow turns the drawn value into the top row of an
 * image, and drawControl copies that piece. isDirty skips redraws whenever the inherited handle
 * point would stay where it was last drawn.
 */
#include "toolkit/controls/anim_knob.h"

#include "toolkit/controls/pixels.h"

namespace toolkit {

CAnimKnob::CAnimKnob(const CRect& size, CControlListener* listener, std::int32_t tag,
                     std::int32_t imageCount, std::int32_t imageHeight, CBitmap* filmStrip,
                     CPoint offset)
    : CKnob(size, listener, tag, filmStrip, offset), imageCount_(imageCount),
      imageHeight_(imageHeight) {
    // The handle point lies on the rim itself, with a reach equal to the full radius.
    inset_ = 0;
}

std::int32_t CAnimKnob::sourceRow(float value) const {
    // Handles both negative values and NaN.
    if (!(value >= 0.0f)) {
        return 0;
    }
    // Example with 5 images of 20 pixels: last is 80. A value of 0.6 gives 48, which rounds down
    // to row 40 (image 2). A value of 1 gives exactly 80.
    const auto last = static_cast<float>((imageCount_ - 1) * imageHeight_);
    const std::int32_t y = truncateToPixels(last * (inverse_ ? 1.0f - value : value));
    if (static_cast<float>(y) >= last) {
        return y;
    }
    if (y <= 0 || imageHeight_ <= 0) {
        return 0;
    }
    return y / imageHeight_ * imageHeight_;
}

void CAnimKnob::drawControl(CDrawContext* context) {
    const float value = drawnValue();
    drawBackgroundPiece(context, size_, CPoint(0, sourceRow(value)));
    lastDrawnPoint_ = pointForValue(value);
}

bool CAnimKnob::isDirty() const {
    // A value that changes without moving the handle point is not redrawn, and oldValue_ keeps the
    // value drawn before.
    if (!isDirtyFlag() && pointForValue(getValue()) == lastDrawnPoint_) {
        return false;
    }
    return CKnob::isDirty();
}

bool CAnimKnob::isTypeOf(const char* className) const {
    return nameIsOneOf(className, {"CAnimKnob", "CKnob", "CControl", "CView"});
}

} // namespace toolkit
