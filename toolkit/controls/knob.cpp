/*
 * Maps values to handle angles with one linear function, value = aCoef_ * angle + bCoef_.
 * pointForValue and valueFromPoint apply it in each direction, and computeCoefficients must run
 * again whenever the angles change. beginTracking fills drag_ with the mode and starting state of
 * a gesture, and trackTo updates it. Wheel and arrow keys both go through step.
 */
#include "toolkit/controls/knob.h"

#include "toolkit/bitmap.h"
#include "toolkit/buttons.h"
#include "toolkit/control_listener.h"
#include "toolkit/controls/pixels.h"
#include "toolkit/draw_context.h"
#include "toolkit/frame.h"

#include <cmath>
#include <numbers>

namespace toolkit {

namespace {

// Angles are single precision throughout, 2 pi included.
constexpr float kTwoPi = 6.2831855f;
// Wrapping into one turn compares against the double value.
constexpr double kTwoPiExact = 2.0 * std::numbers::pi;
// In linear mode a 200-pixel drag covers the whole range; with Shift and the default zoom it takes
// 300.
constexpr float kDragPixels = 200.0f;
// The frame's getKnobMode value that selects linear dragging.
constexpr std::int32_t kLinearKnobMode = 2;
constexpr float kFineStep = 0.1f;

// Adds or subtracts at most one turn; -1 becomes about 5.28.
double wrappedOnce(double angle) {
    if (angle < 0.0) {
        return angle + kTwoPiExact;
    }
    if (angle > kTwoPiExact) {
        return angle - kTwoPiExact;
    }
    return angle;
}

} // namespace

CKnob::CKnob(const CRect& size, CControlListener* listener, std::int32_t tag, CBitmap* background,
             CPoint offset)
    : CControl(size, listener, tag, background), offset_(offset),
      startAngle_(static_cast<float>(5.0 * std::numbers::pi / 4.0)),
      rangeAngle_(static_cast<float>(-3.0 * std::numbers::pi / 2.0)),
      radius_(static_cast<float>(size.width()) / 2.0f) {
    setWantsFocus(true);
    computeCoefficients();
}

CKnob::~CKnob() {
    if (handleBitmap_) {
        handleBitmap_->forget();
    }
}

// With the defaults, aCoef_ is about -0.2122 and bCoef_ about 0.8333, so 225 degrees maps to 0 and
// -45 degrees to 1. halfAngle_ is 45 degrees, half of the dead zone.
void CKnob::computeCoefficients() {
    aCoef_ = (maximum_ - minimum_) / rangeAngle_;
    bCoef_ = minimum_ - startAngle_ * aCoef_;
    halfAngle_ = (kTwoPi - std::fabs(rangeAngle_)) * 0.5f;
    setDirty(true);
}

void CKnob::setStartAngle(float radians) {
    startAngle_ = radians;
    computeCoefficients();
}

float CKnob::getStartAngle() const {
    return startAngle_;
}

void CKnob::setRangeAngle(float radians) {
    rangeAngle_ = radians;
    computeCoefficients();
}

float CKnob::getRangeAngle() const {
    return rangeAngle_;
}

CPoint CKnob::pointForValue(float value) const {
    // Example: a value of 0.5 gives alpha = pi / 2 (straight up). Width 40 and inset 3 give radius
    // 20 and reach 17, so the point is (20, 3). The sine is subtracted because y grows downwards.
    const float alpha = (value - bCoef_) / aCoef_;
    const float reach = radius_ - static_cast<float>(inset_);
    return CPoint(truncateToPixels(radius_ + std::cos(alpha) * reach + 0.5f),
                  truncateToPixels(radius_ - std::sin(alpha) * reach + 0.5f));
}

void CKnob::valueToPoint(CPoint& point) const {
    point = pointForValue(getValue());
}

float CKnob::valueFromPoint(const CPoint& point) const {
    // atan2 returns a result in (-pi, pi], and the step below shifts it into [0, 2 pi).
    float alpha =
        std::atan2(radius_ - static_cast<float>(point.v), static_cast<float>(point.h) - radius_);
    if (alpha < 0.0f) {
        alpha += kTwoPi;
    }
    float beta = alpha - startAngle_;
    if (rangeAngle_ < 0.0f) {
        // beta now measures the angle from the maximum end. For a point at the top with the
        // defaults: 1.571 - 3.927 + 4.712 = 2.356, and 2.356 * -0.2122 + 1 gives 0.5.
        beta -= rangeAngle_;
        const double gamma = wrappedOnce(beta);
        // gamma only decides the dead zone. Just past the maximum end (clockwise) gives the
        // maximum; just past the start gives the minimum.
        if (gamma > halfAngle_ - rangeAngle_) {
            return maximum_;
        }
        if (gamma > -rangeAngle_) {
            return minimum_;
        }
        // Puts beta within one turn of the travel before applying the linear map.
        if (beta > halfAngle_ - rangeAngle_) {
            beta -= kTwoPi;
        } else if (beta < -halfAngle_) {
            beta += kTwoPi;
        }
        return beta * aCoef_ + maximum_;
    }
    // For a positive range, beta is measured from the start, and the dead-zone halves swap ends.
    const double gamma = wrappedOnce(beta);
    if (gamma > rangeAngle_ + halfAngle_) {
        return minimum_;
    }
    if (gamma > rangeAngle_) {
        return maximum_;
    }
    if (beta > rangeAngle_ + halfAngle_) {
        beta -= kTwoPi;
    } else if (beta < -halfAngle_) {
        beta += kTwoPi;
    }
    return beta * aCoef_ + minimum_;
}

void CKnob::setInset(std::int32_t pixels) {
    inset_ = pixels;
}

void CKnob::setHandleShadowColor(CColor color) {
    shadowColor_ = color;
    setDirty(true);
}

void CKnob::setHandleColor(CColor color) {
    handleColor_ = color;
    setDirty(true);
}

void CKnob::setHandleBitmap(CBitmap* bitmap) {
    // Taking the new reference first keeps a bitmap alive that is set a second time.
    if (bitmap) {
        bitmap->remember();
        // Example: a bitmap 10 pixels wide gives 5 + 2.5, truncated to an inset of 7.
        inset_ = truncateToPixels(static_cast<float>(bitmap->getWidth()) / 2.0f + 2.5f);
    }
    if (handleBitmap_) {
        handleBitmap_->forget();
    }
    handleBitmap_ = bitmap;
}

void CKnob::setZoomFactor(float factor) {
    zoomFactor_ = factor;
}

float CKnob::getZoomFactor() const {
    return zoomFactor_;
}

void CKnob::drawControl(CDrawContext* context) {
    drawBackgroundPiece(context, size_, offset_);
    drawHandle(context);
}

void CKnob::drawHandle(CDrawContext* context) {
    CPoint handle = pointForValue(drawnValue());
    if (handleBitmap_) {
        const std::int32_t w = handleBitmap_->getWidth();
        const std::int32_t h = handleBitmap_->getHeight();
        // pointForValue is relative to the knob, so size_ moves the result into the parent's
        // coordinates, and the bitmap is centred on that point.
        const CPoint corner(size_.left + handle.h - w / 2, size_.top + handle.v - h / 2);
        handleBitmap_->drawTransparent(
            context, CRect(corner.h, corner.v, corner.h + w, corner.v + h), CPoint());
        return;
    }
    // Both lines run from the handle point to the centre; the shadow is one pixel left of the
    // handle's own line.
    CPoint origin(size_.left + size_.width() / 2 - 1, size_.top + size_.height() / 2);
    handle.offset(size_.left - 1, size_.top);
    context->setFrameColor(shadowColor_);
    context->moveTo(handle);
    context->lineTo(origin);
    // The handle itself sits one pixel up and to the right of its shadow.
    handle.offset(1, -1);
    origin.offset(1, -1);
    context->setFrameColor(handleColor_);
    context->moveTo(handle);
    context->lineTo(origin);
}

float CKnob::dragCoefficient(std::int32_t buttons) const {
    // Value per pixel: a range of 1 gives 0.005, or 1/300 with Shift and a zoom of 1.5.
    const float pixels = (buttons & kModShift) ? zoomFactor_ * kDragPixels : kDragPixels;
    return (maximum_ - minimum_) / pixels;
}

void CKnob::beginTracking(CDrawContext*, const CPoint& where, std::int32_t buttons) {
    const bool linearMode = getFrame() && getFrame()->getKnobMode() == kLinearKnobMode;
    drag_ = Drag{};
    // Alt turns whichever mode the editor chose into the other one.
    drag_.linear = linearMode != ((buttons & kModAlt) != 0);
    drag_.halfRange = (maximum_ - minimum_) * 0.5f;
    drag_.entryValue = getValue();
    drag_.buttons = buttons;
    // A point no real press uses, so the first trackTo is not skipped as a repeat.
    drag_.last = CPoint(-1, -1);
    if (drag_.linear) {
        drag_.coefficient = dragCoefficient(buttons);
        drag_.first = where;
    } else {
        // Circular mode needs the value at the press point, given relative to the knob.
        drag_.previousValue = valueFromPoint(CPoint(where).offset(-size_.left, -size_.top));
    }
}

bool CKnob::trackTo(CDrawContext*, const CPoint& where, std::int32_t held) {
    // A repeated position leaves the value alone and reports nothing.
    if (where == drag_.last) {
        return false;
    }
    drag_.last = where;
    if (drag_.linear) {
        const auto travel =
            static_cast<float>((where.h - drag_.first.h) + (drag_.first.v - where.v));
        if (held != drag_.buttons) {
            // Shift pressed or let go: a new step, and the value carries on from where it is.
            drag_.buttons = held;
            const float coefficient = dragCoefficient(held);
            // Rebases so the value does not jump. A travel of 60 at 0.005 gives 0.3; at 1/300 it
            // gives 0.2, and entryValue grows by 0.1.
            drag_.entryValue += travel * (drag_.coefficient - coefficient);
            drag_.coefficient = coefficient;
        }
        setValue(travel * drag_.coefficient + drag_.entryValue);
        // entryValue is never clamped, so after dragging past an end the pointer must come back by
        // the same distance first.
        clampValue();
        return true;
    }
    const float pointed = valueFromPoint(CPoint(where).offset(-size_.left, -size_.top));
    // The knob cannot jump across the dead zone: it sticks at the end it came from.
    if (drag_.previousValue - pointed > drag_.halfRange) {
        setValue(maximum_);
    } else if (pointed - drag_.previousValue > drag_.halfRange) {
        setValue(minimum_);
    } else {
        setValue(pointed);
        drag_.previousValue = pointed;
    }
    return true;
}

void CKnob::step(float steps, bool fine, CDrawContext* context) {
    const CReferenceHold hold(this);
    // With the default increment of 0.1, one step moves the value by 0.1, or by 0.01 when fine.
    setValue(getValue() + wheelIncrement_ * steps * (fine ? kFineStep : 1.0f));
    clampValue();
    // Without a listener, the value changes but no edit is opened.
    if (isDirty() && listener_) {
        beginEdit();
        reportChange(context);
        endEdit();
    }
}

bool CKnob::onWheel(CDrawContext* context, const CPoint&, float distance) {
    if (!isMouseEnabled()) {
        return false;
    }
    // Holding Shift makes the wheel step fine.
    step(distance, (CDrawContext::getMouseButtons() & kModShift) != 0, context);
    return true;
}

std::int32_t CKnob::onKeyDown(const CKeyCode& key) {
    float steps = 0.0f;
    switch (key.virt) {
    case kVirtualKeyLeft:
    case kVirtualKeyDown:
        steps = -1.0f;
        break;
    case kVirtualKeyUp:
    case kVirtualKeyRight:
        steps = 1.0f;
        break;
    default:
        // Returns -1 for keys the knob does not handle and 1 for the arrow keys it uses.
        return -1;
    }
    step(steps, (key.modifier & kKeyModifierShift) != 0, nullptr);
    return 1;
}

bool CKnob::isTypeOf(const char* className) const {
    return nameIsOneOf(className, {"CKnob", "CControl", "CView"});
}

} // namespace toolkit
