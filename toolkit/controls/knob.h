// The rotary knob: a value drawn as a handle on a circle and dragged circularly (following the
// pointer around the centre) or linearly (right and up increase), with wheel and arrow keys.
//
// Angles are radians, counter-clockwise from the positive x axis; points are relative to the
// knob's top-left corner with y growing downwards. The default travel runs clockwise from the
// lower left (225 degrees, minimum) over the top to the lower right (-45 degrees, maximum); the
// gap at the bottom is a dead zone whose left half reads as minimum and right half as maximum.
#pragma once

#include "toolkit/color.h"
#include "toolkit/control.h"

namespace toolkit {

class CKnob : public CControl {
public:
    CKnob(const CRect& size, CControlListener* listener, std::int32_t tag, CBitmap* background,
          CPoint offset);
    ~CKnob() override;

    virtual void drawHandle(CDrawContext* context);
    virtual void setStartAngle(float radians);
    virtual float getStartAngle() const;
    // Signed: negative runs clockwise.
    virtual void setRangeAngle(float radians);
    virtual float getRangeAngle() const;
    // Where the handle of the current value lies.
    virtual void valueToPoint(CPoint& point) const;
    // The value a point stands for; points in the dead zone give the nearer end.
    virtual float valueFromPoint(const CPoint& point) const;
    // Distance of the handle point from the rim, in pixels.
    virtual void setInset(std::int32_t pixels);
    virtual void setHandleShadowColor(CColor color);
    virtual void setHandleColor(CColor color);
    // The knob takes its own reference; the handle then sits half the bitmap's width inside.
    virtual void setHandleBitmap(CBitmap* bitmap);
    // How much longer the drag is in fine mode (Shift held).
    virtual void setZoomFactor(float factor);
    virtual float getZoomFactor() const;

    bool onWheel(CDrawContext* context, const CPoint& where, float distance) override;
    // Left and down step down, up and right step up, by the wheel increment (a tenth of it
    // with Shift); other keys are not handled.
    std::int32_t onKeyDown(const CKeyCode& key) override;
    bool isTypeOf(const char* className) const override;

protected:
    void drawControl(CDrawContext* context) override;
    void beginTracking(CDrawContext* context, const CPoint& where, std::int32_t buttons) override;
    bool trackTo(CDrawContext* context, const CPoint& where, std::int32_t held) override;

    CPoint pointForValue(float value) const;
    // Changing minimum or maximum later does not recompute the coefficients.
    void computeCoefficients();
    // One wheel or key step of steps increments, bracketed as an edit when it changed the value.
    void step(float steps, bool fine, CDrawContext* context);

    CPoint offset_;
    CColor handleColor_ = kColorWhite;
    CColor shadowColor_ = kColorGrey;
    CBitmap* handleBitmap_ = nullptr;
    std::int32_t inset_ = 3;
    float startAngle_;
    float rangeAngle_;
    float halfAngle_ = 0.0f;
    float aCoef_ = 0.0f;
    float bCoef_ = 0.0f;
    float radius_;
    float zoomFactor_ = 1.5f;

private:
    struct Drag {
        bool linear = false;
        float halfRange = 0.0f;
        float entryValue = 0.0f;
        float coefficient = 0.0f;
        float previousValue = 0.0f;
        CPoint first;
        CPoint last;
        std::int32_t buttons = 0;
    };
    float dragCoefficient(std::int32_t buttons) const;

    Drag drag_;
};

} // namespace toolkit
