// A button that toggles between off (minimum) and on (maximum) at the press and stays so. Its
// background holds two images stacked: off above, on below. The press is tracked until the
// button is released, so the new image shows while it is held.
#pragma once

#include "toolkit/control.h"

namespace toolkit {

class COnOffButton : public CControl {
public:
    COnOffButton(const CRect& size, CControlListener* listener, std::int32_t tag,
                 CBitmap* background, std::int32_t style = 0);

    // Stored for derived buttons; the base does not use it.
    virtual std::int32_t getStyle() const;
    virtual void setStyle(std::int32_t style);
    bool isTypeOf(const char* className) const override;

protected:
    void drawControl(CDrawContext* context) override;
    bool resetsOnControlClick() const override { return false; }
    void beginTracking(CDrawContext* context, const CPoint& where, std::int32_t buttons) override;
    bool isOn(float value) const;

    std::int32_t style_;
};

} // namespace toolkit
