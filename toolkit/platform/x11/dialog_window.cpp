/*
 * Creates and manages a dialog's top-level X window: it places the window over its owner, sets the
 * window-manager properties of a fixed-size modal dialog, and builds a back buffer with a zoomed
 * cairo surface over it. The dialog draws through canvas() in dialog units and calls present() to
 * copy everything onto the window; its event loop passes each event to follow() and uses
 * isCloseRequest() and isDoubleClick() to read them. The back buffer, surface and context are made
 * in that order after the window and destroyed in reverse.
 */
#include "toolkit/platform/x11/dialog_window.h"

#include "toolkit/platform/cairo/windows1252.h"
#include "toolkit/platform/x11/error_trap.h"
#include "toolkit/platform/x11/zoomed_surface.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdlib>

namespace toolkit::x11 {

namespace {

constexpr Time kDoubleClickMs = 500;
constexpr int kDoubleClickSlopPx = 4;

// Where the dialog goes: centred over the owner (or the screen), kept on the screen.
CPoint placement(Display* display, ::Window owner, std::int32_t width, std::int32_t height) {
    const int screen = DefaultScreen(display);
    const int screenWidth = DisplayWidth(display, screen);
    const int screenHeight = DisplayHeight(display, screen);
    // Without an owner the dialog is centred on the screen: 480 wide on a 1920-wide screen starts
    // at x = 720.
    int x = (screenWidth - width) / 2;
    int y = (screenHeight - height) / 2;
    if (owner != None) {
        // The owner may already be gone; the trap turns that error into a failed query, which
        // leaves the screen-centred position.
        ErrorTrap trap(display);
        XWindowAttributes attributes{};
        ::Window child = None;
        int ownerX = 0;
        int ownerY = 0;
        if (XGetWindowAttributes(display, owner, &attributes) != 0 &&
            XTranslateCoordinates(display, owner, RootWindow(display, screen), 0, 0, &ownerX,
                                  &ownerY, &child) != 0) {
            // Centred over the owner: an owner at x 40 and 300 wide with a 480-wide dialog gives
            // -50, which the clamp below moves to 0.
            x = ownerX + (attributes.width - width) / 2;
            y = ownerY + (attributes.height - height) / 2;
        }
    }
    // std::max keeps the upper bound from going below 0 when the dialog is larger than the screen,
    // as std::clamp needs low <= high; such a dialog is placed at 0.
    return CPoint(std::clamp(x, 0, std::max(0, screenWidth - width)),
                  std::clamp(y, 0, std::max(0, screenHeight - height)));
}

void setAtomProperty(Display* display, ::Window window, const char* property, const char* value) {
    // The property holds one 32-bit atom, the value's, replacing whatever was there.
    Atom atom = XInternAtom(display, value, False);
    XChangeProperty(display, window, XInternAtom(display, property, False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(&atom), 1);
}

void setTitle(Display* display, ::Window window, std::string_view title) {
    // WM_NAME takes Latin-1, which Windows-1252 matches apart from a few punctuation marks;
    // _NET_WM_NAME has the exact text.
    const std::string latin1(title);
    XStoreName(display, window, latin1.c_str());
    const std::string utf8 = cairo::windows1252ToUtf8(title);
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False),
                    XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(utf8.data()),
                    static_cast<int>(utf8.size()));
}

} // namespace

DialogWindow::DialogWindow(Display* display, ::Window owner, std::string_view title,
                           std::int32_t dialogWidth, std::int32_t dialogHeight, Zoom zoom)
    : display_(display), deleteWindow_(XInternAtom(display, "WM_DELETE_WINDOW", False)),
      width_(dialogWidth), height_(dialogHeight), zoom_(zoom) {
    const int screen = DefaultScreen(display);
    // The window itself is sized in device pixels; width_ and height_ keep the dialog units.
    const std::int32_t width = zoom.toDevice(dialogWidth);
    const std::int32_t height = zoom.toDevice(dialogHeight);
    const CPoint at = placement(display, owner, width, height);
    XSetWindowAttributes attributes{};
    // No background: the server never clears the window before the copy arrives.
    attributes.background_pixmap = None;
    attributes.event_mask =
        ExposureMask | KeyPressMask | ButtonPressMask | StructureNotifyMask | FocusChangeMask;
    window_ = XCreateWindow(display, RootWindow(display, screen), at.h, at.v,
                            static_cast<unsigned>(width), static_cast<unsigned>(height), 0,
                            CopyFromParent, InputOutput, CopyFromParent, CWBackPixmap | CWEventMask,
                            &attributes);
    if (owner != None) {
        XSetTransientForHint(display, window_, owner);
    }
    setTitle(display, window_, title);
    // With WM_DELETE_WINDOW registered, the close button arrives as the ClientMessage
    // isCloseRequest looks for instead of the window being destroyed.
    XSetWMProtocols(display, window_, &deleteWindow_, 1);
    setAtomProperty(display, window_, "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_DIALOG");
    setAtomProperty(display, window_, "_NET_WM_STATE", "_NET_WM_STATE_MODAL");
    XSizeHints* size = XAllocSizeHints();
    // Equal minimum and maximum sizes keep the window from being resized.
    size->flags = PPosition | PMinSize | PMaxSize;
    size->x = at.h;
    size->y = at.v;
    size->min_width = size->max_width = width;
    size->min_height = size->max_height = height;
    XSetWMNormalHints(display, window_, size);
    XFree(size);
    XWMHints* hints = XAllocWMHints();
    // InputHint True asks the window manager to give this window the keyboard focus.
    hints->flags = InputHint;
    hints->input = True;
    XSetWMHints(display, window_, hints);
    XFree(hints);
    // The back buffer needs the window to exist; drawn_ wraps its surface so drawing in dialog
    // units lands in device pixels, and canvas_ draws onto drawn_.
    backBuffer_.emplace(display, window_, DefaultVisual(display, screen), width, height);
    drawn_ = zoomedSurface(backBuffer_->surface(), zoom);
    canvas_ = cairo_create(drawn_);
    XMapRaised(display, window_);
    XFlush(display);
}

DialogWindow::~DialogWindow() {
    // Released in reverse order of creation: the context before the surface it draws on, both
    // before the back buffer, the window last.
    cairo_destroy(canvas_);
    cairo_surface_destroy(drawn_);
    backBuffer_.reset();
    XDestroyWindow(display_, window_);
    XFlush(display_);
}

bool DialogWindow::isCloseRequest(const XEvent& event) const {
    // The message's first 32-bit item names the protocol; only WM_DELETE_WINDOW for this window
    // counts.
    return event.type == ClientMessage && event.xclient.window == window_ &&
           event.xclient.format == 32 &&
           static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow_;
}

void DialogWindow::takeFocus(Time time) {
    ErrorTrap trap(display_);
    // The trap absorbs the error setting the focus raises while the window is not yet viewable.
    XSetInputFocus(display_, window_, RevertToParent, time);
}

bool DialogWindow::follow(const XEvent& event) {
    switch (event.type) {
    case MapNotify:
        // Mapping alone asks for no drawing; the Expose events that follow it do.
        takeFocus(CurrentTime);
        return false;
    case ButtonPress:
        // Uses the press's time stamp rather than CurrentTime, so the server can drop the request
        // if a later focus change already happened.
        takeFocus(event.xbutton.time);
        return true;
    case Expose:
        // Only the last Expose of a series (count 0) asks for a repaint, so one burst of exposures
        // draws once.
        return event.xexpose.count == 0;
    case KeyPress:
    case FocusIn:
    case FocusOut:
    case ClientMessage:
        return true;
    default:
        return false;
    }
}

bool DialogWindow::isDoubleClick(const XButtonEvent& press) {
    const CPoint at(press.x, press.y);
    // Presses at times 1000 and 1400 within 4 pixels both ways make a double click; a press at
    // 1600 after that counts as a first press again.
    const bool twice = pressedBefore_ && press.time - lastPressTime_ <= kDoubleClickMs &&
                       std::abs(at.h - lastPress_.h) <= kDoubleClickSlopPx &&
                       std::abs(at.v - lastPress_.v) <= kDoubleClickSlopPx;
    // A third press starts a new pair rather than counting as another double click.
    pressedBefore_ = !twice;
    lastPressTime_ = press.time;
    lastPress_ = at;
    return twice;
}

void DialogWindow::present() {
    // Marks the whole buffer as changed so present() copies all of it.
    backBuffer_->damage(CRect(0, 0, backBuffer_->width(), backBuffer_->height()));
    backBuffer_->present();
    XFlush(display_);
}

} // namespace toolkit::x11
