// A switch of several positions side by side: the pointer's horizontal position picks one,
// and the value runs from 0 (leftmost) to 1 (rightmost) in equal steps. Each position has its
// image in a film strip.
#pragma once

#include "toolkit/control.h"

namespace toolkit {

class CHorizontalSwitch : public CControl {
public:
    CHorizontalSwitch(const CRect& size, CControlListener* listener, std::int32_t tag,
                      std::int32_t imageHeight, CBitmap* filmStrip, CPoint offset);

    bool isTypeOf(const char* className) const override;

protected:
    void drawControl(CDrawContext* context) override;
    void beginTracking(CDrawContext* context, const CPoint& where, std::int32_t buttons) override;
    bool trackTo(CDrawContext* context, const CPoint& where, std::int32_t held) override;
    // Changing a modifier during the drag ends it.
    bool keepsTracking(std::int32_t held, std::int32_t pressed) const override;

    // Stored for derived switches; the film strip is drawn from its top-left corner.
    CPoint offset_;
    std::int32_t positionCount_ = 3;
    std::int32_t imageHeight_;

private:
    float positionWidth_ = 1.0f;
};

} // namespace toolkit
