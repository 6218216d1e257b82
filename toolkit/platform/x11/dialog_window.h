// The top-level window under each of the X11 back end's own dialogs: transient for the window
// it belongs to and centred over it, a fixed size, a title, the window manager's close button
// taken as cancel, and drawing double-buffered (everything is drawn into an image first, then
// copied onto the window in one go, so nothing flickers). A dialog is laid out and drawn in units
// of its own, which the zoom of the editor it belongs to maps to the window's pixels. Plain Xlib
// rather than xcb: cairo draws onto Xlib surfaces directly, and the back end hands its Xlib events
// over as they come.
#pragma once

#include "toolkit/platform/x11/back_buffer.h"
#include "toolkit/rect.h"
#include "toolkit/zoom.h"

#include <X11/Xlib.h>
#include <cairo.h>

#include <cstdint>
#include <optional>
#include <string_view>

namespace toolkit::x11 {

class DialogWindow {
public:
    // No owner (None) centres the window on the screen. The window is mapped; it takes the
    // keyboard focus once it shows. The display must outlive the window; the owner need not
    // (a dialog whose owner went away only loses its place above it).
    // width and height are in the dialog's units.
    DialogWindow(Display* display, ::Window owner, std::string_view title, std::int32_t width,
                 std::int32_t height, Zoom zoom);
    ~DialogWindow();
    DialogWindow(const DialogWindow&) = delete;
    DialogWindow& operator=(const DialogWindow&) = delete;

    ::Window id() const { return window_; }
    std::int32_t width() const { return width_; }
    std::int32_t height() const { return height_; }
    bool owns(const XEvent& event) const { return event.xany.window == window_; }
    // The window manager's close button.
    bool isCloseRequest(const XEvent& event) const;
    // Follows the window's own events: takes the keyboard focus when the window shows or is
    // clicked, and answers whether the dialog must be drawn again.
    bool follow(const XEvent& event);
    // Where a press is, in the dialog's units.
    CPoint pointOf(const XButtonEvent& press) const {
        return zoom_.toEditor(CPoint(press.x, press.y));
    }
    // Two presses within the double-click time and a few pixels of each other, by the server's
    // time stamps (X has no double-click event).
    bool isDoubleClick(const XButtonEvent& press);

    // The back buffer, the whole window in the dialog's units; present() shows what was drawn.
    cairo_t* canvas() const { return canvas_; }
    void present();

private:
    void takeFocus(Time time);

    Display* display_;
    ::Window window_;
    Atom deleteWindow_;
    std::int32_t width_;
    std::int32_t height_;
    Zoom zoom_;
    // Made once the window exists.
    std::optional<BackBuffer> backBuffer_;
    cairo_surface_t* drawn_ = nullptr;
    cairo_t* canvas_ = nullptr;
    Time lastPressTime_ = 0;
    CPoint lastPress_;
    bool pressedBefore_ = false;
};

} // namespace toolkit::x11
