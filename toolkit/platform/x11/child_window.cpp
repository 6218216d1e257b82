#include "toolkit/platform/x11/child_window.h"

#include "toolkit/platform/cairo/cairo_device.h"
#include "toolkit/platform/x11/error_trap.h"
#include "toolkit/platform/x11/open_dialogs.h"
#include "toolkit/platform/x11/pointer_state.h"
#include "toolkit/platform/x11/press_time.h"
#include "toolkit/platform/x11/window_device.h"

namespace toolkit::x11 {

namespace {

// No keys: the keyboard belongs to the host (Space for its transport, its shortcuts), and keys
// over a window that does not select them go on to the host's window above it. Only the
// program-name field, while it is open, has a window that takes them.
constexpr long kEventMask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                            EnterWindowMask | LeaveWindowMask | StructureNotifyMask;

// The wheel arrives as presses of these buttons, one per notch.
constexpr unsigned int kWheelUp = Button4;
constexpr unsigned int kWheelDown = Button5;

std::set<ChildWindow*>& windows() {
    static std::set<ChildWindow*> all;
    return all;
}

struct Geometry {
    CRect rect;
    bool known = false;
};

// A window's rectangle in its parent's coordinates.
Geometry geometryOf(Display* display, ::Window window) {
    ErrorTrap trap(display);
    ::Window root = 0;
    int x = 0;
    int y = 0;
    unsigned int width = 0;
    unsigned int height = 0;
    unsigned int border = 0;
    unsigned int depth = 0;
    Geometry geometry;
    if (XGetGeometry(display, window, &root, &x, &y, &width, &height, &border, &depth) &&
        !trap.failed()) {
        geometry.rect = CRect(x, y, x + static_cast<std::int32_t>(width),
                              y + static_cast<std::int32_t>(height));
        geometry.known = true;
    }
    return geometry;
}

} // namespace

std::unique_ptr<ChildWindow> ChildWindow::create(Connection& connection, ::Window parent,
                                                 const CRect& size,
                                                 platform::WindowEvents& events) {
    Display* display = connection.display();
    ErrorTrap trap(display);
    XWindowAttributes parentAttributes{};
    if (!parent || !XGetWindowAttributes(display, parent, &parentAttributes) || trap.failed()) {
        return nullptr;
    }
    // The parent's visual and colour map, so that any host's window takes the child; no
    // background, so that the server never clears what the back buffer is about to show.
    XSetWindowAttributes attributes{};
    attributes.colormap = parentAttributes.colormap;
    attributes.border_pixel = 0;
    attributes.background_pixmap = None;
    attributes.event_mask = kEventMask;
    const ::Window window =
        XCreateWindow(display, parent, 0, 0, static_cast<unsigned int>(size.width()),
                      static_cast<unsigned int>(size.height()), 0, parentAttributes.depth,
                      InputOutput, parentAttributes.visual,
                      CWColormap | CWBorderPixel | CWBackPixmap | CWEventMask, &attributes);
    XMapWindow(display, window);
    if (trap.failed()) {
        XDestroyWindow(display, window);
        return nullptr;
    }
    return std::unique_ptr<ChildWindow>(
        new ChildWindow(connection, parent, window, parentAttributes.visual, size, events));
}

ChildWindow::ChildWindow(Connection& connection, ::Window parent, ::Window window, Visual* visual,
                         const CRect& size, platform::WindowEvents& events)
    : connection_(connection), parent_(parent), window_(window), events_(&events),
      buffer_(std::make_unique<BackBuffer>(connection.display(), window, visual, size.width(),
                                           size.height())) {
    connection_.route(window_, *this);
    windows().insert(this);
}

ChildWindow::~ChildWindow() {
    windows().erase(this);
    closeDialogsOf(this);
    connection_.forget(window_);
    // The window may be gone with the host's already: what fails then changes nothing.
    ErrorTrap trap(display());
    buffer_.reset();
    XDestroyWindow(display(), window_);
}

const std::set<ChildWindow*>& ChildWindow::all() {
    return windows();
}

std::unique_ptr<platform::Device> ChildWindow::openDevice() {
    return std::make_unique<WindowDevice>(*buffer_);
}

CRect ChildWindow::screenRect() const {
    ErrorTrap trap(display());
    int x = 0;
    int y = 0;
    ::Window child = 0;
    XTranslateCoordinates(display(), window_, DefaultRootWindow(display()), 0, 0, &x, &y, &child);
    return CRect(x, y, x + buffer_->width(), y + buffer_->height());
}

void ChildWindow::resize(std::int32_t width, std::int32_t height) {
    ErrorTrap trap(display());
    XResizeWindow(display(), window_, static_cast<unsigned int>(width),
                  static_cast<unsigned int>(height));
    buffer_->resize(width, height);
    // The buffer starts blank: the whole window needs the frame's paint.
    XClearArea(display(), window_, 0, 0, 0, 0, True);
}

bool ChildWindow::resizeWithParents(std::int32_t width, std::int32_t height) {
    resize(width, height);
    ErrorTrap trap(display());
    XResizeWindow(display(), parent_, static_cast<unsigned int>(width),
                  static_cast<unsigned int>(height));
    return !trap.failed();
}

CRect ChildWindow::parentRect() const {
    return geometryOf(display(), parent_).rect;
}

CPoint ChildWindow::outerPosition() const {
    return geometryOf(display(), window_).rect.topLeft();
}

void ChildWindow::pullEvents() {
    ErrorTrap trap(display());
    connection_.pump();
    // Hosts hide their plug-in window as often as they close the editor, and say nothing of it
    // to the plug-in: only the window's state tells.
    if (events_ && hasOpenDialog(this) && !isViewable()) {
        tellOwnerHidden(this);
    }
}

bool ChildWindow::isViewable() const {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display(), window_, &attributes) &&
           attributes.map_state == IsViewable;
}

void ChildWindow::handleEvent(const XEvent& event) {
    switch (event.type) {
    case Expose:
        expose(event.xexpose);
        break;
    case ButtonPress:
        press(event.xbutton);
        break;
    case ButtonRelease:
        release(event.xbutton);
        break;
    case MotionNotify:
        if (events_) {
            events_->handlePointer(CPoint(event.xmotion.x, event.xmotion.y),
                                   buttonsOfState(event.xmotion.state));
        }
        break;
    case DestroyNotify:
        if (event.xdestroywindow.window == window_ && events_) {
            connection_.forget(window_);
            closeDialogsOf(this);
            platform::WindowEvents* events = events_;
            events_ = nullptr;
            events->handleDestroyed();
        }
        break;
    default:
        break;
    }
}

void ChildWindow::expose(const XExposeEvent& event) {
    const CRect area(event.x, event.y, event.x + event.width, event.y + event.height);
    exposed_ = exposed_ ? exposed_->unitedWith(area) : area;
    if (event.count > 0 || !events_) {
        return;
    }
    const CRect update = *exposed_;
    exposed_.reset();
    {
        cairo::CairoDevice device(buffer_->surface(), update);
        events_->handlePaint(device, update);
    }
    buffer_->damage(update);
    buffer_->present();
}

void ChildWindow::press(const XButtonEvent& event) {
    // A dialog of the editor (a file chooser) is modal to it, as on Windows: nothing new starts
    // until the dialog has answered. Moves and releases still reach the gesture that opened it.
    if (!events_ || hasOpenDialog(this)) {
        return;
    }
    if (event.button == kWheelUp || event.button == kWheelDown) {
        events_->handleWheel(CPoint(event.x_root, event.y_root),
                             event.button == kWheelUp ? 1.0f : -1.0f);
        return;
    }
    // Only the button pressed: a press reports that one, with the modifiers held.
    platform::PointerButtons buttons = buttonsOfState(event.state);
    buttons.left = event.button == Button1;
    buttons.middle = event.button == Button2;
    buttons.right = event.button == Button3;
    deliveringPressAt(connection_.ticksAt(event.time));
    events_->handleButtonDown(CPoint(event.x, event.y), buttons);
    pressDelivered();
}

void ChildWindow::release(const XButtonEvent& event) {
    if (!events_ || event.button == kWheelUp || event.button == kWheelDown) {
        return;
    }
    // The event's state is from before the release: the released button is no longer held.
    platform::PointerButtons held = buttonsOfState(event.state);
    held.left = held.left && event.button != Button1;
    held.middle = held.middle && event.button != Button2;
    held.right = held.right && event.button != Button3;
    events_->handlePointer(CPoint(event.x, event.y), held);
}

} // namespace toolkit::x11

namespace toolkit::platform {

std::unique_ptr<Window> createChildWindow(NativeWindow parent, const CRect& size,
                                          WindowEvents& events) {
    x11::Connection* connection = x11::Connection::get();
    if (!connection) {
        return nullptr;
    }
    return x11::ChildWindow::create(*connection, static_cast<::Window>(parent), size, events);
}

bool writeWindowPicture(Window& window, const std::string& path) {
    cairo_surface_t* picture = static_cast<x11::ChildWindow&>(window).buffer().surface();
    cairo_surface_flush(picture);
    return cairo_surface_write_to_png(picture, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

void dispatchPendingPaints() {
    x11::Connection* connection = x11::Connection::get();
    if (!connection) {
        return;
    }
    {
        x11::ErrorTrap trap(connection->display());
        connection->pumpType(Expose);
    }
    for (x11::ChildWindow* window : x11::ChildWindow::all()) {
        if (window->events()) {
            window->buffer().present();
        }
    }
    XFlush(connection->display());
}

} // namespace toolkit::platform
