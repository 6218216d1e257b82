// The program step arrows: a press on the left half steps down, on the right half up, at once
// and without waiting for the release. Five images: normal, pointer over the left arrow,
// pointer over the right arrow, left pressed, right pressed.
#pragma once

#include "toolkit/controls/rocker_switch.h"

class CPresetSystemListener;

class CTavRockerSwitch : public toolkit::CRockerSwitch {
public:
    CTavRockerSwitch(const toolkit::CRect& size, CPresetSystemListener* listener, std::int32_t tag,
                     toolkit::CBitmap* filmStrip);

    // Which arrow the pointer at (x, y) rests on, if inside; all four edges of a half count.
    void setHover(bool inside, std::int32_t x, std::int32_t y);
    // 0 pointer elsewhere, 1 over the left arrow, 2 over the right arrow.
    std::int32_t hoverZone() const { return hoverZone_; }

protected:
    void drawControl(toolkit::CDrawContext* context) override;
    void onPress(toolkit::CDrawContext* context, const toolkit::CPoint& where,
                 std::int32_t buttons) override;

private:
    // Shows the pressed arrow, steps, and springs back.
    void step(bool up);

    CPresetSystemListener* presetListener_;
    std::int32_t hoverZone_ = 0;
    toolkit::CRect leftHalf_;
    toolkit::CRect rightHalf_;
};
