/*
 * Backs each child window with an RGB24 cairo image surface and ties it to a HostWindow: the
 * parent itself when its handle is a registered HostWindow, otherwise one the window creates and
 * owns at the origin with the surface's size. Two static sets track live host handles and live
 * child windows. invalidate gathers damaged areas into one pending rectangle, and pullEvents or
 * dispatchPendingPaints later delivers it as a single paint. Input methods first move the scripted
 * pointer to the matching screen point, then hand the event to the window's WindowEvents.
 * destroyFromOutside detaches those events, so later paints and input reach nothing.
 */
#include "toolkit/platform/cairo/cairo_device.h"
#include "toolkit/platform/headless/headless.h"

#include <cairo.h>

#include <memory>
#include <optional>
#include <set>
#include <utility>

namespace toolkit::headless {

namespace {

// Handles of all live HostWindow objects; their constructor and destructor add and remove them,
// and HostWindow::exists answers from this set.
std::set<platform::NativeWindow>& hostWindows() {
    static std::set<platform::NativeWindow> windows;
    return windows;
}

class HeadlessChildWindow;

// Copied into each window as it is constructed, so setGesturesByEvents only affects windows
// created afterwards.
bool gesturesByEvents = false;

// Every live HeadlessChildWindow: added in the constructor, removed in the destructor, walked by
// dispatchPendingPaints.
std::set<HeadlessChildWindow*>& childWindows() {
    static std::set<HeadlessChildWindow*> windows;
    return windows;
}

class HeadlessChildWindow : public ChildWindow {
public:
    // ownHost_ is declared before host_, so it is built first and host_ can bind to it. For a
    // parent that is no HostWindow and a size of 200 x 100, the window owns a host at (0, 0, 200,
    // 100).
    HeadlessChildWindow(platform::NativeWindow parent, const CRect& size,
                        platform::WindowEvents& events)
        : ownHost_(HostWindow::exists(parent)
                       ? nullptr
                       : std::make_unique<HostWindow>(CRect(0, 0, size.width(), size.height()))),
          host_(ownHost_ ? *ownHost_ : *reinterpret_cast<HostWindow*>(parent)), events_(&events),
          surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, size.width(), size.height())),
          byEvents_(gesturesByEvents) {
        childWindows().insert(this);
    }
    ~HeadlessChildWindow() override {
        childWindows().erase(this);
        cairo_surface_destroy(surface_);
    }
    HeadlessChildWindow(const HeadlessChildWindow&) = delete;
    HeadlessChildWindow& operator=(const HeadlessChildWindow&) = delete;

    std::unique_ptr<platform::Device> openDevice() override {
        return std::make_unique<cairo::CairoDevice>(surface_);
    }

    // The surface's size placed at the host's corner: a host at (50, 20) with a 200 x 100 surface
    // gives (50, 20, 250, 120).
    CRect screenRect() const override {
        return CRect(0, 0, cairo_image_surface_get_width(surface_),
                     cairo_image_surface_get_height(surface_))
            .offsetBy(host_.screenRect.topLeft());
    }

    // The old surface and its pixels are dropped; the host's rectangle is left as it was.
    void resize(std::int32_t width, std::int32_t height) override {
        cairo_surface_destroy(surface_);
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    }

    // Also stretches the host from its unchanged top-left corner, so parentRect and screenRect
    // agree on the new size.
    bool resizeWithParents(std::int32_t width, std::int32_t height) override {
        resize(width, height);
        host_.screenRect.right = host_.screenRect.left + width;
        host_.screenRect.bottom = host_.screenRect.top + height;
        return true;
    }

    CRect parentRect() const override { return host_.screenRect; }

    CPoint outerPosition() const override { return host_.screenRect.topLeft(); }

    // The pending area is cleared before painting, so anything invalidated during the paint waits
    // for the next pull instead of being lost.
    void pullEvents() override {
        if (pending_) {
            const CRect update = *pending_;
            pending_.reset();
            paint(update);
        }
    }

    void paint(const CRect& update) override {
        // Null after destroyFromOutside, when paints are dropped.
        if (!events_) {
            return;
        }
        cairo::CairoDevice device(surface_, update);
        events_->handlePaint(device, update);
    }

    // Accumulates the union of every area invalidated since the last pull.
    void invalidate(const CRect& update) override {
        pending_ = pending_ ? pending_->unitedWith(update) : update;
    }

    void press(CPoint where, platform::PointerButtons buttons) override {
        // The pointer is placed at the screen point (window point plus host corner), so
        // cursorPosition reads screen coordinates while the handler gets window coordinates.
        setPointer({CPoint(where).offset(host_.screenRect.left, host_.screenRect.top), buttons});
        if (events_) {
            // As a system delivers a press: the message carries the state it was made in (so
            // the pointer's next poll reads the next scripted state), in the user's sense of the
            // buttons.
            platform::PointerButtons delivered = platform::pointerButtons();
            if (platform::buttonsSwapped()) {
                std::swap(delivered.left, delivered.right);
            }
            events_->handleButtonDown(where, delivered);
        }
    }

    // The held buttons go straight to the handler; unlike press, the pointer state is not polled.
    void pointer(CPoint where, platform::PointerButtons held) override {
        setPointer({CPoint(where).offset(host_.screenRect.left, host_.screenRect.top), held});
        if (events_) {
            events_->handlePointer(where, held);
        }
    }

    // The point handed on is shifted by the host's corner; false when the window has no events any
    // more.
    bool wheel(CPoint where, float notches) override {
        return events_ && events_->handleWheel(
                              where.offset(host_.screenRect.left, host_.screenRect.top), notches);
    }

    // Fixed when the window was constructed.
    bool carriesGesturesByEvents() const override { return byEvents_; }

    // events_ is cleared before handleDestroyed runs, so anything the handler triggers on this
    // window, and any second call, finds no events and does nothing.
    void destroyFromOutside() override {
        if (events_) {
            platform::WindowEvents* events = events_;
            events_ = nullptr;
            events->handleDestroyed();
        }
    }

    // Reads through a temporary device over the current surface.
    CColor pixel(CPoint where) const override { return cairo::CairoDevice(surface_).pixel(where); }

    bool writePng(const std::string& path) const override {
        return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
    }

private:
    // Null when the parent handle was a registered HostWindow; otherwise the host this window
    // owns.
    std::unique_ptr<HostWindow> ownHost_;
    HostWindow& host_;
    platform::WindowEvents* events_;
    cairo_surface_t* surface_;
    bool byEvents_;
    std::optional<CRect> pending_;
};

} // namespace

// Registers the object's own address as its handle, so exists can recognise it when it is passed
// as a parent.
HostWindow::HostWindow(const CRect& screenRect) : screenRect(screenRect) {
    hostWindows().insert(handle());
}

HostWindow::~HostWindow() {
    hostWindows().erase(handle());
}

bool HostWindow::exists(platform::NativeWindow handle) {
    return hostWindows().count(handle) != 0;
}

void setGesturesByEvents(bool byEvents) {
    gesturesByEvents = byEvents;
}

// Only valid for windows made by createChildWindow here, which are all ChildWindow objects.
ChildWindow* childWindow(platform::Window* window) {
    return static_cast<ChildWindow*>(window);
}

// The device must be a CairoDevice, as the ones opened by these windows are.
bool writePng(platform::Device& device, const std::string& path) {
    return cairo_surface_write_to_png(static_cast<cairo::CairoDevice&>(device).surface(),
                                      path.c_str()) == CAIRO_STATUS_SUCCESS;
}

} // namespace toolkit::headless

namespace toolkit::platform {

std::unique_ptr<Window> createChildWindow(NativeWindow parent, const CRect& size,
                                          WindowEvents& events) {
    return std::make_unique<headless::HeadlessChildWindow>(parent, size, events);
}

bool writeWindowPicture(Window& window, const std::string& path) {
    return headless::childWindow(&window)->writePng(path);
}

// A window closed by an earlier paint in the same pass is no longer in the live set, and the
// membership check skips it.
void dispatchPendingPaints() {
    // A paint may close a window; walk a copy.
    const auto windows = headless::childWindows();
    for (headless::HeadlessChildWindow* window : windows) {
        if (headless::childWindows().count(window)) {
            window->pullEvents();
        }
    }
}

} // namespace toolkit::platform
