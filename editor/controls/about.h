// The about screen: an invisible area over the title lettering that opens the about picture,
// with the program's version written into it, as the frame's modal view; a click on the picture
// closes it again.
#pragma once

#include "toolkit/controls/splash_screen.h"
#include "toolkit/controls/splash_screen_view.h"

class CAbout : public toolkit::CSplashScreen {
public:
    static constexpr std::int32_t kTag = 13;

    CAbout(const toolkit::CRect& size, toolkit::CControlListener* listener,
           toolkit::CBitmap* picture, const toolkit::CRect& displayRect);

protected:
    // The panel's own lettering shows through.
    void drawControl(toolkit::CDrawContext* context) override;
    toolkit::CView* createSplashView() override;
};

// The about picture with the version text.
class CSplashScreenMyView : public toolkit::CSplashScreenView {
public:
    CSplashScreenMyView(const toolkit::CRect& displayRect, CAbout* owner);

    void draw(toolkit::CDrawContext* context) override;
};
