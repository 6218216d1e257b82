// A momentary button: on (maximum) while it is held with the pointer over it, off (minimum)
// when the pointer leaves it or the button is released; the listener hears each change. Its
// film strip holds the released image at the offset and the pressed one below it.
#pragma once

#include "toolkit/control.h"

namespace toolkit {

class CKickButton : public CControl {
public:
    CKickButton(const CRect& size, CControlListener* listener, std::int32_t tag,
                std::int32_t imageHeight, CBitmap* filmStrip, CPoint offset);

    bool isTypeOf(const char* className) const override;

protected:
    void drawControl(CDrawContext* context) override;
    bool resetsOnControlClick() const override { return false; }
    bool trackTo(CDrawContext* context, const CPoint& where, std::int32_t held) override;
    void endTracking(CDrawContext* context) override;

    CPoint offset_;
    std::int32_t imageHeight_;
};

} // namespace toolkit
