// The gain-reduction needle meter: a printed face and a needle about two pixels wide turning
// about a pivot below the face. Value 0 (no reduction) puts the needle at the left end of the
// scale, 0.5 upright, 1 at the right end. The level's smoothing is the engine's: the meter
// draws what it is given.
#pragma once

#include "toolkit/control.h"

class COldVuMeter2 : public toolkit::CControl {
public:
    static constexpr std::int32_t kTag = 14;

    // The meter keeps its own reference to face. Pivot and radii are in the coordinates of the
    // meter's parent; only the part of the needle over the face is shown.
    COldVuMeter2(const toolkit::CRect& size, toolkit::CControlListener* listener,
                 toolkit::CBitmap* face, std::int32_t pivotX, std::int32_t pivotY,
                 float innerRadius, float outerRadius);
    ~COldVuMeter2() override;

    // The needle's point at radius from the pivot for value, both coordinates moved by offset
    // and truncated to whole pixels.
    toolkit::CPoint needlePoint(float value, float radius, double offset) const;

protected:
    void drawControl(toolkit::CDrawContext* context) override;
    bool resetsOnControlClick() const override { return false; }
    // A click only tells the listener.
    void onPress(toolkit::CDrawContext* context, const toolkit::CPoint& where,
                 std::int32_t buttons) override;

private:
    toolkit::CBitmap* face_;
    toolkit::CRect faceRect_;
    std::int32_t pivotX_;
    std::int32_t pivotY_;
    float innerRadius_;
    float outerRadius_;
};
