// A knob drawn from a film strip: one image per step stacked vertically, the image chosen by
// the value. It redraws only when a value change would move its (virtual) handle point.
#pragma once

#include "toolkit/controls/knob.h"

namespace toolkit {

class CAnimKnob : public CKnob {
public:
    CAnimKnob(const CRect& size, CControlListener* listener, std::int32_t tag,
              std::int32_t imageCount, std::int32_t imageHeight, CBitmap* filmStrip, CPoint offset);

    // Image 0 shows the maximum instead of the minimum.
    void setInverseBitmap(bool inverse) { inverse_ = inverse; }
    bool getInverseBitmap() const { return inverse_; }

    bool isDirty() const override;
    bool isTypeOf(const char* className) const override;

protected:
    void drawControl(CDrawContext* context) override;
    // The source row of the image showing value: whole images below the last one, and a value
    // of 1 (or above) exactly at the last (or beyond it).
    std::int32_t sourceRow(float value) const;

    std::int32_t imageCount_;
    std::int32_t imageHeight_;
    bool inverse_ = false;
    CPoint lastDrawnPoint_;
};

} // namespace toolkit
