/*
 * CAbout is a splash-screen control with tag 13 that draws nothing of its own, so the panel's
 * lettering shows through it. The view it creates draws the base picture first, then writes "v. "
 * followed by the program's version in light grey into a fixed rectangle.
 */
#include "editor/controls/about.h"

#include "amberlow/version.h"
#include "toolkit/draw_context.h"

#include <string>

namespace {
// Where the picture leaves room for the version, in frame coordinates.
constexpr toolkit::CRect kVersionRect{299, 70, 340, 81};
constexpr toolkit::CColor kVersionColor{200, 200, 200, 255};
} // namespace

CAbout::CAbout(const toolkit::CRect& size, toolkit::CControlListener* listener,
               toolkit::CBitmap* picture, const toolkit::CRect& displayRect)
    : CSplashScreen(size, listener, kTag, picture, displayRect, toolkit::CPoint()) {}

void CAbout::drawControl(toolkit::CDrawContext*) {}

toolkit::CView* CAbout::createSplashView() {
    return new CSplashScreenMyView(displayRect_, this);
}

CSplashScreenMyView::CSplashScreenMyView(const toolkit::CRect& displayRect, CAbout* owner)
    : CSplashScreenView(displayRect, owner) {}

void CSplashScreenMyView::draw(toolkit::CDrawContext* context) {
    CSplashScreenView::draw(context);
    context->setFont(toolkit::kFontNormal);
    context->setFontColor(kVersionColor);
    // Built when the view is drawn, after the base picture, so the text lies on top of it.
    const std::string version = std::string("v. ") + amberlow::kVersion;
    context->drawString(version.c_str(), kVersionRect, false, toolkit::kAlignLeft);
}
