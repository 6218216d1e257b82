// The picture a splash screen opens: a modal view over the editor that closes the splash and
// releases itself when it is clicked.
#pragma once

#include "toolkit/view.h"

namespace toolkit {

class CSplashScreen;

class CSplashScreenView : public CView {
public:
    // Shares the splash screen's bitmap and transparency; the splash screen must outlive it.
    CSplashScreenView(const CRect& displayRect, CSplashScreen* splashScreen);

    void draw(CDrawContext* context) override;
    void onMouseDown(CDrawContext* context, const CPoint& where,
                     std::int32_t buttons = kButtonsUnknown) override;

private:
    CSplashScreen* splashScreen_;
};

} // namespace toolkit
