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
    // The listener told of the close may close the editor. Both the view and the splash screen
    // stay alive until this press is done.
    const CReferenceHold alive(this);
    const CReferenceHold owner(splashScreen_);
    const bool wasShown = getFrame() != nullptr;
    splashScreen_->closeSplash(context);
    if (CFrame* frame = getFrame()) {
        frame->setDirty(true);
        frame->setModalView(nullptr);
    } else if (wasShown) {
        // The closing frame released the view, its creator's reference included.
        return;
    }
    // The creator's reference: the view releases itself.
    forget();
}

} // namespace toolkit
