#include "toolkit/platform/holder_window.h"

#include "toolkit/platform/x11/connection.h"
#include "toolkit/platform/x11/error_trap.h"

#include <X11/Xutil.h>

namespace toolkit::x11 {

namespace {

// Selects no events: presses and moves go to the editor's window inside, keys on to the host's.
class X11HolderWindow : public platform::HolderWindow {
public:
    X11HolderWindow(Display* display, ::Window window) : display_(display), window_(window) {}
    ~X11HolderWindow() override {
        // The host may have destroyed its window, and ours with it, already.
        ErrorTrap trap(display_);
        XDestroyWindow(display_, window_);
    }
    X11HolderWindow(const X11HolderWindow&) = delete;
    X11HolderWindow& operator=(const X11HolderWindow&) = delete;

    platform::NativeWindow id() const override { return window_; }

    void resize(std::int32_t width, std::int32_t height) override {
        ErrorTrap trap(display_);
        keepSize(width, height);
        XResizeWindow(display_, window_, static_cast<unsigned int>(width),
                      static_cast<unsigned int>(height));
    }

    // Hosts that wrap the window in a toolkit of theirs read its size hints to size their own.
    void keepSize(std::int32_t width, std::int32_t height) {
        XSizeHints* size = XAllocSizeHints();
        if (!size) {
            return;
        }
        size->flags = PSize | PMinSize | PMaxSize | PBaseSize;
        size->width = size->min_width = size->max_width = size->base_width = width;
        size->height = size->min_height = size->max_height = size->base_height = height;
        XSetWMNormalHints(display_, window_, size);
        XFree(size);
    }

private:
    Display* display_;
    ::Window window_;
};

} // namespace

} // namespace toolkit::x11

namespace toolkit::platform {

std::unique_ptr<HolderWindow> createHolderWindow(NativeWindow parent, std::int32_t width,
                                                 std::int32_t height) {
    x11::Connection* connection = x11::Connection::get();
    if (!connection || !parent || width <= 0 || height <= 0) {
        return nullptr;
    }
    Display* display = connection->display();
    // The trap's end waits for the server: the window exists before the host hears of it.
    x11::ErrorTrap trap(display);
    XWindowAttributes parentAttributes{};
    if (!XGetWindowAttributes(display, static_cast<::Window>(parent), &parentAttributes) ||
        trap.failed()) {
        return nullptr;
    }
    // The parent's visual and colour map, as the editor's own window takes them.
    XSetWindowAttributes attributes{};
    attributes.colormap = parentAttributes.colormap;
    attributes.border_pixel = 0;
    attributes.background_pixmap = None;
    const ::Window window = XCreateWindow(
        display, static_cast<::Window>(parent), 0, 0, static_cast<unsigned int>(width),
        static_cast<unsigned int>(height), 0, parentAttributes.depth, InputOutput,
        parentAttributes.visual, CWColormap | CWBorderPixel | CWBackPixmap, &attributes);
    auto holder = std::make_unique<x11::X11HolderWindow>(display, window);
    holder->keepSize(width, height);
    XMapWindow(display, window);
    if (trap.failed()) {
        return nullptr;
    }
    return holder;
}

} // namespace toolkit::platform
