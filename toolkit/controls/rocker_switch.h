// A momentary three-way switch: pressing one half gives -1, the other +1, and it springs back
// to 0 on release (always reported to the listener). One wheel step is one such press. Its
// film strip holds three images: -1, 0 and +1.
#pragma once

#include "toolkit/control.h"

namespace toolkit {

enum CRockerStyle : std::int32_t { kHorizontal = 1, kVertical = 2 };

class CRockerSwitch : public CControl {
public:
    CRockerSwitch(const CRect& size, CControlListener* listener, std::int32_t tag,
                  std::int32_t imageHeight, CBitmap* filmStrip, CPoint offset,
                  std::int32_t style = kHorizontal);

    // Rolling away from the user presses the -1 half (the upper half of a vertical rocker).
    bool onWheel(CDrawContext* context, const CPoint& where, float distance) override;
    bool isTypeOf(const char* className) const override;

protected:
    void drawControl(CDrawContext* context) override;
    bool resetsOnControlClick() const override { return false; }
    void beginTracking(CDrawContext* context, const CPoint& where, std::int32_t buttons) override;
    bool trackTo(CDrawContext* context, const CPoint& where, std::int32_t held) override;
    // Any button or modifier held keeps the rocker pressed.
    bool keepsTracking(std::int32_t held, std::int32_t pressed) const override;
    void endTracking(CDrawContext* context) override;
    // Back to rest, always told to the listener.
    void springBack(CDrawContext* context);

    CPoint offset_;
    std::int32_t imageHeight_;
    std::int32_t style_;

private:
    float entryValue_ = 0.0f;
};

} // namespace toolkit
