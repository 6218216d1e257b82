// A control that opens a picture over the editor as a modal view when clicked (value 1) and
// closes it when the picture is clicked (value 0). The picture comes from the control's
// background bitmap, drawn at the display rectangle (frame coordinates) from the splash offset.
#pragma once

#include "toolkit/control.h"

namespace toolkit {

class CSplashScreen : public CControl {
public:
    CSplashScreen(const CRect& size, CControlListener* listener, std::int32_t tag,
                  CBitmap* background, const CRect& displayRect, CPoint splashOffset);

    // Back to closed (value 0), told to the listener; nothing when already closed.
    virtual void closeSplash(CDrawContext* context);
    // Only the left button opens it.
    bool hitTest(const CPoint& where, std::int32_t buttons = kButtonsUnknown) const override;
    bool isTypeOf(const char* className) const override;

    // Constant alpha of a transparent splash; 0 draws it with the colour key instead.
    void setAlpha(std::uint8_t alpha) { alpha_ = alpha; }
    std::uint8_t getAlpha() const { return alpha_; }
    // Draws the picture at dest: blended or colour-keyed when transparent, opaque otherwise.
    void drawSplash(CDrawContext* context, const CRect& dest) const;

protected:
    void drawControl(CDrawContext* context) override;
    bool resetsOnControlClick() const override { return false; }
    // Opens or closes at once; a splash sends no edit signals.
    void onPress(CDrawContext* context, const CPoint& where, std::int32_t buttons) override;
    // The picture's view, handed to the frame as its modal view; its creator's reference goes
    // with it.
    virtual CView* createSplashView();

    CRect displayRect_;
    CPoint splashOffset_;
    std::uint8_t alpha_ = 255;
};

} // namespace toolkit
