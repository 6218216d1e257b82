/*
 * Splits the program step arrows into left and right halves at the horizontal midpoint and turns
 * hover and presses on them into images and program steps. setHover records which half the pointer
 * is over. onPress steps down or up through the preset listener, then sets the value back to 0 so
 * that the arrow springs back. drawControl picks the image from the value first and from the hover
 * zone second.
 */
#include "editor/controls/tav_rocker_switch.h"

#include "editor/preset_system_listener.h"

namespace {
constexpr std::int32_t kImageHeight = 14;
enum Image : std::int32_t { kNormal, kOverLeft, kOverRight, kLeftPressed, kRightPressed };

// The right and bottom edges count too, so the shared middle column lies in both halves; callers
// test the left half first, so that half wins there.
bool insideInclusive(const toolkit::CRect& r, std::int32_t x, std::int32_t y) {
    return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}
} // namespace

CTavRockerSwitch::CTavRockerSwitch(const toolkit::CRect& size, CPresetSystemListener* listener,
                                   std::int32_t tag, toolkit::CBitmap* filmStrip)
    : CRockerSwitch(size, listener, tag, kImageHeight, filmStrip, toolkit::CPoint(),
                    toolkit::kHorizontal),
      presetListener_(listener) {
    // Integer division floors the middle. For left 269 and right 300 it is 284, so the left half
    // spans 269 to 284 and the right half 284 to 300.
    const std::int32_t middle = (size.left + size.right) / 2;
    leftHalf_ = toolkit::CRect(size.left, size.top, middle, size.bottom);
    rightHalf_ = toolkit::CRect(middle, size.top, size.right, size.bottom);
}

void CTavRockerSwitch::setHover(bool inside, std::int32_t x, std::int32_t y) {
    // Starting from the current zone means a point inside the control but in neither half leaves
    // the hover as it was.
    std::int32_t zone = hoverZone_;
    if (!inside) {
        zone = 0;
    } else if (insideInclusive(leftHalf_, x, y)) {
        zone = 1;
    } else if (insideInclusive(rightHalf_, x, y)) {
        zone = 2;
    }
    // The view is marked dirty only when the zone changes, so repeated calls with a still pointer
    // ask for no redraw.
    if (zone != hoverZone_) {
        hoverZone_ = zone;
        setDirty(true);
    }
}

void CTavRockerSwitch::drawControl(toolkit::CDrawContext* context) {
    const float value = drawnValue();
    // The exact comparisons match because the values this class sets are exactly 1, -1 and 0.
    const std::int32_t image = value == 1.0f     ? kRightPressed
                               : value == -1.0f  ? kLeftPressed
                               : hoverZone_ == 1 ? kOverLeft
                               : hoverZone_ == 2 ? kOverRight
                                                 : kNormal;
    drawBackgroundPiece(context, size_, toolkit::CPoint(0, image * imageHeight_));
}

void CTavRockerSwitch::onPress(toolkit::CDrawContext*, const toolkit::CPoint& where, std::int32_t) {
    // Without a listener a press does nothing, and step is never called.
    if (!presetListener_) {
        return;
    }
    if (insideInclusive(leftHalf_, where.h, where.v)) {
        step(false);
    } else if (insideInclusive(rightHalf_, where.h, where.v)) {
        step(true);
    }
    // Value 0 returns the switch to its resting image after the step. A press on neither half only
    // does this.
    setValue(0.0f);
}

void CTavRockerSwitch::step(bool up) {
    setValue(up ? 1.0f : -1.0f);
    runIdle();
    presetListener_->stepProgram(up);
    setDirty(true);
}
