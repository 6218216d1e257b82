// The compressor's film-strip knob: the nearest image for its value, a linear drag whatever the
// host's knob mode (up counts twice as much as right), a drag scale per knob, and a reset to
// the default by Control+click or double click.
#pragma once

#include "toolkit/controls/anim_knob.h"

class CAnimKnob3 : public toolkit::CAnimKnob {
public:
    CAnimKnob3(const toolkit::CRect& size, toolkit::CControlListener* listener, std::int32_t tag,
               std::int32_t imageCount, std::int32_t imageHeight, toolkit::CBitmap* filmStrip);

    // Pointer travel factor: a full turn takes dragScale * 500 pixels upward.
    void setDragScale(double scale) { dragScale_ = scale; }

    // The image showing value: the nearest one, ties up, in double precision so that the image
    // and the parameter's display agree; clamped to the strip.
    std::int32_t imageFor(float value) const;
    // The value of the image showing value: what the knob sends to the effect.
    float quantise(float value) const;

    bool isDirty() const override;

protected:
    void drawControl(toolkit::CDrawContext* context) override;
    bool resetToDefault(toolkit::CDrawContext* context, std::int32_t buttons) override;
    void beginTracking(toolkit::CDrawContext* context, const toolkit::CPoint& where,
                       std::int32_t buttons) override;
    bool trackTo(toolkit::CDrawContext* context, const toolkit::CPoint& where,
                 std::int32_t held) override;

private:
    // The value change of one pixel of travel with buttons held.
    float stepFor(std::int32_t buttons) const;

    double dragScale_ = 1.0;
    struct Drag {
        float start = 0.0f;
        float step = 0.0f;
        float travel = 0.0f;
        toolkit::CPoint last;
        std::int32_t buttons = 0;
    };
    Drag drag_;
};
