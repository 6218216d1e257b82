#include "editor/controls/anim_knob3.h"

#include "toolkit/buttons.h"

#include <algorithm>
#include <cmath>

namespace {
// A full turn takes this many pixels of rightward travel at drag scale 1, four times as many
// with Shift held.
constexpr double kPixelsPerTurn = 1000.0;
constexpr double kFineFactor = 4.0;
constexpr std::int32_t kUpwardWeight = 2;
} // namespace

CAnimKnob3::CAnimKnob3(const toolkit::CRect& size, toolkit::CControlListener* listener,
                       std::int32_t tag, std::int32_t imageCount, std::int32_t imageHeight,
                       toolkit::CBitmap* filmStrip)
    : CAnimKnob(size, listener, tag, imageCount, imageHeight, filmStrip, toolkit::CPoint()) {}

std::int32_t CAnimKnob3::imageFor(float value) const {
    const std::int32_t last = std::max(imageCount_ - 1, 0);
    if (!(value > 0.0f)) {
        return 0;
    }
    const double image = std::trunc(static_cast<double>(last) * value + 0.5);
    return static_cast<std::int32_t>(std::min(image, static_cast<double>(last)));
}

float CAnimKnob3::quantise(float value) const {
    const std::int32_t last = imageCount_ - 1;
    if (last <= 0) {
        return value;
    }
    return static_cast<float>(static_cast<double>(imageFor(value)) / last);
}

bool CAnimKnob3::isDirty() const {
    // The image follows the value alone; no handle point is involved.
    return CControl::isDirty();
}

void CAnimKnob3::drawControl(toolkit::CDrawContext* context) {
    drawBackgroundPiece(context, size_, toolkit::CPoint(0, imageFor(drawnValue()) * imageHeight_));
}

bool CAnimKnob3::resetToDefault(toolkit::CDrawContext* context, std::int32_t buttons) {
    if (CControl::resetToDefault(context, buttons)) {
        return true;
    }
    // A double click resets like Control+click.
    return isDoubleClick() &&
           CControl::resetToDefault(context, toolkit::kModControl | toolkit::kButtonLeft);
}

float CAnimKnob3::stepFor(std::int32_t buttons) const {
    const double pixels =
        dragScale_ * kPixelsPerTurn * ((buttons & toolkit::kModShift) ? kFineFactor : 1.0);
    return (maximum_ - minimum_) / static_cast<float>(pixels);
}

void CAnimKnob3::beginTracking(toolkit::CDrawContext*, const toolkit::CPoint& where,
                               std::int32_t buttons) {
    // A press alone sends nothing: a click must not rewrite an automated value.
    drag_ = Drag{getValue(), stepFor(buttons), 0.0f, where, buttons};
}

bool CAnimKnob3::trackTo(toolkit::CDrawContext*, const toolkit::CPoint& where, std::int32_t held) {
    drag_.travel +=
        static_cast<float>(kUpwardWeight * (drag_.last.v - where.v) + (where.h - drag_.last.h));
    drag_.last = where;
    if (held != drag_.buttons) {
        // A modifier pressed or let go: the new step carries on from the value reached.
        const float step = stepFor(held);
        drag_.start += drag_.travel * (drag_.step - step);
        drag_.step = step;
        drag_.buttons = held;
    }
    setValue(std::clamp(drag_.start + drag_.travel * drag_.step, minimum_, maximum_));
    return true;
}
