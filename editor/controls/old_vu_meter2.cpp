#include "editor/controls/old_vu_meter2.h"

#include "toolkit/bitmap.h"
#include "toolkit/controls/pixels.h"
#include "toolkit/offscreen_context.h"

#include <cmath>
#include <numbers>

namespace {
// The composing surface covers the whole window, so that the needle may be drawn from its pivot
// below the face.
constexpr std::int32_t kSurfaceWidth = 400;
constexpr std::int32_t kSurfaceHeight = 340;
constexpr toolkit::CColor kNeedleColor{170, 165, 160, 255};

// The needle's angle, counter-clockwise from the right: 120 degrees at 0, 60 degrees at 1.
double needleAngle(float value) {
    return 2.0 * std::numbers::pi / 3.0 - static_cast<double>(value) * std::numbers::pi / 3.0;
}
} // namespace

COldVuMeter2::COldVuMeter2(const toolkit::CRect& size, toolkit::CControlListener* listener,
                           toolkit::CBitmap* face, std::int32_t pivotX, std::int32_t pivotY,
                           float innerRadius, float outerRadius)
    : CControl(size, listener, kTag), face_(face), pivotX_(pivotX), pivotY_(pivotY),
      innerRadius_(innerRadius), outerRadius_(outerRadius) {
    face_->remember();
    faceRect_ = toolkit::CRect(size.left, size.top, size.left + face->getWidth(),
                               size.top + face->getHeight());
    setValue(0.0f);
}

COldVuMeter2::~COldVuMeter2() {
    face_->forget();
}

toolkit::CPoint COldVuMeter2::needlePoint(float value, float radius, double offset) const {
    const double angle = needleAngle(value);
    return toolkit::CPoint(toolkit::truncateToPixels(pivotX_ + offset + radius * std::cos(angle)),
                           toolkit::truncateToPixels(pivotY_ + offset - radius * std::sin(angle)));
}

void COldVuMeter2::drawControl(toolkit::CDrawContext* context) {
    context->setLineStyle(toolkit::kLineSolid);
    context->setLineWidth(1);
    const float value = drawnValue();
    // Five hairlines side by side make a needle about two pixels wide: x and y each taken at
    // offsets 0 and 1 from the pivot, and one through the middle.
    struct Segment {
        double xOffset;
        double yOffset;
    };
    constexpr Segment kSegments[] = {{1.0, 0.0}, {0.0, 0.0}, {1.0, 1.0}, {0.0, 1.0}, {0.5, 0.5}};

    toolkit::COffscreenContext surface(getFrame(), kSurfaceWidth, kSurfaceHeight);
    face_->draw(&surface, faceRect_, toolkit::CPoint());
    surface.setFrameColor(kNeedleColor);
    for (const Segment& segment : kSegments) {
        const toolkit::CPoint innerX = needlePoint(value, innerRadius_, segment.xOffset);
        const toolkit::CPoint innerY = needlePoint(value, innerRadius_, segment.yOffset);
        const toolkit::CPoint outerX = needlePoint(value, outerRadius_, segment.xOffset);
        const toolkit::CPoint outerY = needlePoint(value, outerRadius_, segment.yOffset);
        surface.moveTo(toolkit::CPoint(innerX.h, innerY.v));
        surface.lineTo(toolkit::CPoint(outerX.h, outerY.v));
    }
    surface.copyTo(context, faceRect_, faceRect_.topLeft());
}

void COldVuMeter2::onPress(toolkit::CDrawContext* context, const toolkit::CPoint&, std::int32_t) {
    reportChange(context);
}
