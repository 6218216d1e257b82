/*
 * Keeps one X window and whether the editor is open in it. open asks the editor for its rectangle
 * and creates the window on first use, or resizes the existing one on later opens. It then passes
 * the window's id to effEditOpen. close and idle reach the editor only while open_ is set.
 * destroyWindow and resize act on the window alone and leave that flag unchanged.
 */
#include "host_window.h"

#include <X11/Xutil.h>

// Closing first lets the editor let go of its parent window before the window is destroyed.
HostWindow::~HostWindow() {
    close();
    if (window_) {
        XDestroyWindow(display_, window_);
    }
}

bool HostWindow::rect(ERect& out) {
    ERect* area = nullptr;
    // The rectangle counts only when the dispatcher answers nonzero and also fills in the pointer.
    if (effect_.dispatcher(&effect_, effEditGetRect, 0, 0, &area, 0.0f) == 0 || !area) {
        return false;
    }
    out = *area;
    return true;
}

bool HostWindow::open(std::string& error) {
    if (open_) {
        return true;
    }
    ERect area{};
    if (!rect(area)) {
        error = "the plug-in reports no editor rectangle";
        return false;
    }
    // ERect is in edges, so the size is their difference: left 0 and right 640 give a width of
    // 640.
    const auto width = static_cast<unsigned int>(area.right - area.left);
    const auto height = static_cast<unsigned int>(area.bottom - area.top);
    if (!window_) {
        const int screen = DefaultScreen(display_);
        window_ =
            XCreateSimpleWindow(display_, RootWindow(display_, screen), kLeft, kTop, width, height,
                                0, BlackPixel(display_, screen), BlackPixel(display_, screen));
        XStoreName(display_, window_, kTitle);
        // Keys, as a DAW's window takes them for its transport and shortcuts.
        XSelectInput(display_, window_, StructureNotifyMask | KeyPressMask);
        XMapWindow(display_, window_);
        // XSync waits until the server has created and mapped the window, so the id is already
        // known to the server when the editor uses it from another connection.
        XSync(display_, False);
    } else {
        // The editor may open at another size than last time.
        resize(static_cast<int>(width), static_cast<int>(height));
    }
    // When this fails, open_ stays false, so a later close sends no effEditClose for an editor
    // that never opened.
    if (effect_.dispatcher(&effect_, effEditOpen, 0, 0, reinterpret_cast<void*>(window_), 0.0f) ==
        0) {
        error = "effEditOpen answered false";
        return false;
    }
    open_ = true;
    return true;
}

void HostWindow::close() {
    if (open_) {
        // The flag is cleared before dispatching, so an idle or close that runs while effEditClose
        // is being handled does not reach the editor again.
        open_ = false;
        effect_.dispatcher(&effect_, effEditClose, 0, 0, nullptr, 0.0f);
    }
}

// open_ is left as it is; clearing window_ makes the next open create a fresh window instead of
// resizing the destroyed one.
void HostWindow::destroyWindow() {
    if (window_) {
        XDestroyWindow(display_, window_);
        XSync(display_, False);
        window_ = 0;
    }
}

void HostWindow::show(bool shown) {
    if (window_) {
        if (shown) {
            XMapWindow(display_, window_);
        } else {
            XUnmapWindow(display_, window_);
        }
        XSync(display_, False);
    }
}

// Zero or negative sizes are refused, as is a call with no window, and the editor's request then
// gets false.
bool HostWindow::resize(int width, int height) {
    if (!window_ || width <= 0 || height <= 0) {
        return false;
    }
    XResizeWindow(display_, window_, static_cast<unsigned int>(width),
                  static_cast<unsigned int>(height));
    XSync(display_, False);
    return true;
}

// The host window's first child is taken as the editor's window; a missing window, or one whose
// attributes cannot be read, shows as 0x0.
std::string HostWindow::sizes() const {
    const auto size = [this](::Window window) {
        XWindowAttributes attributes{};
        if (!window || !XGetWindowAttributes(display_, window, &attributes)) {
            return std::string("0x0");
        }
        return std::to_string(attributes.width) + "x" + std::to_string(attributes.height);
    };
    ::Window root = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    ::Window editor = 0;
    if (window_ && XQueryTree(display_, window_, &root, &parent, &children, &count)) {
        editor = count > 0 ? children[0] : 0;
        XFree(children);
    }
    return "host=" + size(window_) + " editor=" + size(editor);
}

// Idle requests made while no editor is open are dropped.
void HostWindow::idle() {
    if (open_) {
        effect_.dispatcher(&effect_, effEditIdle, 0, 0, nullptr, 0.0f);
    }
}
