/*
 * Implements the editor's host window with Xlib. create opens the display connection and builds a
 * window of fixed size that closes through WM_DELETE_WINDOW; handle gives its id to the editor.
 * run alternates draining X events with calling idle on a fixed interval, sleeping in poll on the
 * connection between them. The object owns both the window and the connection and releases them in
 * its destructor.
 */
#include "host/platform/editor_host_window.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <chrono>

namespace {

// Hosts idle their editors about 30 times a second.
constexpr std::chrono::milliseconds kIdleInterval{30};

class X11EditorHostWindow : public EditorHostWindow {
public:
    X11EditorHostWindow(Display* display, const std::string& title, int width, int height)
        : display_(display) {
        const int screen = DefaultScreen(display_);
        window_ =
            XCreateSimpleWindow(display_, RootWindow(display_, screen), 0, 0,
                                static_cast<unsigned int>(width), static_cast<unsigned int>(height),
                                0, BlackPixel(display_, screen), BlackPixel(display_, screen));
        XStoreName(display_, window_, title.c_str());
        // Set before mapping, so the window manager sees the fixed size when it first places the
        // window.
        fixSize(width, height);
        deleteWindow_ = XInternAtom(display_, "WM_DELETE_WINDOW", False);
        // Asks the window manager to send a client message on close instead of destroying the
        // window, so run returns while the window still exists.
        XSetWMProtocols(display_, window_, &deleteWindow_, 1);
        // StructureNotify is what delivers the DestroyNotify that run watches for.
        XSelectInput(display_, window_, StructureNotifyMask);
        XMapWindow(display_, window_);
        // Synced so the window exists on the server before its id is handed to the editor.
        XSync(display_, False);
    }
    ~X11EditorHostWindow() override {
        // A window already destroyed elsewhere is not destroyed a second time.
        if (!destroyed_) {
            XDestroyWindow(display_, window_);
        }
        XCloseDisplay(display_);
    }
    X11EditorHostWindow(const X11EditorHostWindow&) = delete;
    X11EditorHostWindow& operator=(const X11EditorHostWindow&) = delete;

    std::uintptr_t handle() const override { return window_; }

    bool resize(int width, int height) override {
        if (destroyed_ || width <= 0 || height <= 0) {
            return false;
        }
        fixSize(width, height);
        XResizeWindow(display_, window_, static_cast<unsigned int>(width),
                      static_cast<unsigned int>(height));
        XSync(display_, False);
        return true;
    }

    void run(const std::function<bool()>& idle) override {
        pollfd server{ConnectionNumber(display_), POLLIN, 0};
        auto nextIdle = std::chrono::steady_clock::now();
        while (true) {
            // XPending also reads what has arrived on the connection, so every queued event is
            // handled before the next idle.
            while (XPending(display_) > 0) {
                XEvent event;
                XNextEvent(display_, &event);
                // Seen when another client destroys the window, not the window manager; destroyed_
                // then keeps the destructor and resize away from it.
                if (event.type == DestroyNotify && event.xdestroywindow.window == window_) {
                    destroyed_ = true;
                    return;
                }
                if (event.type == ClientMessage &&
                    static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow_) {
                    return;
                }
            }
            const auto now = std::chrono::steady_clock::now();
            if (now >= nextIdle) {
                // idle answering false ends the loop with the window still open.
                if (!idle()) {
                    return;
                }
                nextIdle = now + kIdleInterval;
                // Goes back to drain events before any wait.
                continue;
            }
            const auto wait =
                std::chrono::duration_cast<std::chrono::milliseconds>(nextIdle - now).count();
            // Wakes on new X data or when the next idle is due. The extra millisecond keeps a
            // remainder below one millisecond from becoming a zero timeout that spins: 0.4 ms
            // truncates to 0 and waits 1.
            poll(&server, 1, static_cast<int>(wait) + 1);
        }
    }

private:
    // The editor is shown at the size it chose: the window manager is asked not to offer another.
    void fixSize(int width, int height) {
        XSizeHints* hints = XAllocSizeHints();
        hints->flags = PMinSize | PMaxSize;
        hints->min_width = hints->max_width = width;
        hints->min_height = hints->max_height = height;
        XSetWMNormalHints(display_, window_, hints);
        XFree(hints);
    }

    Display* display_;
    ::Window window_ = 0;
    Atom deleteWindow_ = 0;
    // Closed by destroying it (as some tools do) rather than through the window manager.
    bool destroyed_ = false;
};

} // namespace

std::unique_ptr<EditorHostWindow> EditorHostWindow::create(const std::string& title, int width,
                                                           int height, std::string& error) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        error = "no X display to show the editor on (is DISPLAY set?)";
        return nullptr;
    }
    return std::make_unique<X11EditorHostWindow>(display, title, width, height);
}
