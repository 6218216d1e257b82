/*
 * Opens and closes the splash. onPress toggles the value and, when opening, hands a new picture
 * view to the frame as its modal view. The close comes through closeSplash, which that view calls
 * when it is clicked. drawSplash is shared by this control and the view, and chooses opaque,
 * alpha-blended or colour-keyed drawing.
 */
#include "toolkit/controls/splash_screen.h"

#include "toolkit/bitmap.h"
#include "toolkit/controls/splash_screen_view.h"
#include "toolkit/frame.h"

namespace toolkit {

CSplashScreen::CSplashScreen(const CRect& size, CControlListener* listener, std::int32_t tag,
                             CBitmap* background, const CRect& displayRect, CPoint splashOffset)
    : CControl(size, listener, tag, background), displayRect_(displayRect),
      splashOffset_(splashOffset) {}

void CSplashScreen::drawSplash(CDrawContext* context, const CRect& dest) const {
    CBitmap* picture = getBackground();
    if (!picture) {
        return;
    }
    // Alpha only matters for a transparent splash, and an alpha of 0 falls back to colour-keyed
    // drawing.
    if (!getTransparency()) {
        picture->draw(context, dest, splashOffset_);
    } else if (alpha_ != 0) {
        picture->drawAlphaBlend(context, dest, splashOffset_, alpha_);
    } else {
        picture->drawTransparent(context, dest, splashOffset_);
    }
}

void CSplashScreen::drawControl(CDrawContext* context) {
    // A closed splash draws nothing; an open one draws its picture at the display rectangle.
    if (drawnValue() != 0.0f) {
        drawSplash(context, displayRect_);
    }
}

void CSplashScreen::onPress(CDrawContext* context, const CPoint&, std::int32_t) {
    // A press on an open splash sets it back to 0 without telling the listener; only closeSplash
    // reports a close.
    const bool opening = getValue() == 0.0f;
    setValue(opening ? 1.0f : 0.0f);
    if (!opening) {
        return;
    }
    CView* view = createSplashView();
    // The listener hears of the open only once the frame has accepted the view.
    if (getFrame() && getFrame()->setModalView(view)) {
        reportChange(context);
    } else {
        // A view the frame refused is nobody else's to release.
        view->forget();
    }
    setDirty(true);
}

CView* CSplashScreen::createSplashView() {
    return new CSplashScreenView(displayRect_, this);
}

void CSplashScreen::closeSplash(CDrawContext* context) {
    if (getValue() != 0.0f) {
        setValue(0.0f);
        reportChange(context);
    }
}

bool CSplashScreen::hitTest(const CPoint& where, std::int32_t buttons) const {
    // Both the mouse area and the left button bit are required.
    return getMouseArea().pointInside(where) && (buttons & kButtonLeft);
}

bool CSplashScreen::isTypeOf(const char* className) const {
    return nameIsOneOf(className, {"CSplashScreen", "CControl", "CView"});
}

} // namespace toolkit
