#include "toolkit/controls/splash_screen_view.h"

#include "toolkit/controls/splash_screen.h"
#include "toolkit/draw_context.h"
#include "toolkit/frame.h"

namespace toolkit {

CSplashScreenView::CSplashScreenView(const CRect& displayRect, CSplashScreen* splashScreen)
    : CView(displayRect), splashScreen_(splashScreen) {
    setTransparency(splashScreen->getTransparency());
    setBackground(splashScreen->getBackground());
    setDirty(true);
}

void CSplashScreenView::draw(CDrawContext* context) {
    splashScreen_->drawSplash(context, size_);
    setDirty(false);
}

void CSplashScreenView::onMouseDown(CDrawContext* context, const CPoint&, std::int32_t buttons) {
    if (buttons == kButtonsUnknown) {
        buttons = CDrawContext::getMouseButtons();
    }
    if (!(buttons & kButtonLeft)) {
        return;
    }
    CFrame* frame = getFrame();
    splashScreen_->closeSplash(context);
    if (frame) {
        frame->setDirty(true);
        frame->setModalView(nullptr);
    }
    // The creator's reference: the view releases itself.
    forget();
}

} // namespace toolkit
