// The X11 back end's message box: a window of its own showing a caption as its title, the
// message beside a drawn error icon, and an OK button. Return, Escape, Space, a click on OK or
// the window manager's close button dismiss it. Nothing blocks: the back end hands in the
// display's events from its own event pump and asks whether the view has finished.
#pragma once

#include "toolkit/platform/x11/dialog_window.h"

#include <X11/Xlib.h>

#include <string>
#include <string_view>
#include <vector>

namespace toolkit::x11 {

struct MessageLayout {
    std::vector<std::string> lines;
    std::int32_t width = 0;
};

class MessageView {
public:
    // The message and caption are Windows-1252; a message's line breaks are kept and long
    // lines wrapped. owner may be None. It is drawn at zoom.
    MessageView(Display* display, ::Window owner, std::string_view caption,
                std::string_view message, Zoom zoom = Zoom());

    ::Window window() const { return window_.id(); }
    // True when the event was for this view's window (then it was handled).
    bool handleEvent(const XEvent& event);
    bool finished() const { return finished_; }

private:
    void paint();

    MessageLayout layout_;
    DialogWindow window_;
    bool finished_ = false;
};

} // namespace toolkit::x11
