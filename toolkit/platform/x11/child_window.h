// The frame's window: an X child of the host's window, made with the parent's visual, drawn
// through a back buffer, and fed from the plug-in's own connection when the frame pulls events.
#pragma once

#include "toolkit/platform/window.h"
#include "toolkit/platform/x11/back_buffer.h"
#include "toolkit/platform/x11/connection.h"

#include <memory>
#include <optional>
#include <set>

namespace toolkit::x11 {

class ChildWindow : public platform::Window, public EventTarget {
public:
    // Null when parent is no window of the display, or the window cannot be made.
    static std::unique_ptr<ChildWindow> create(Connection& connection, ::Window parent,
                                               const CRect& size, platform::WindowEvents& events);
    ~ChildWindow() override;
    ChildWindow(const ChildWindow&) = delete;
    ChildWindow& operator=(const ChildWindow&) = delete;

    // Every child window that exists now.
    static const std::set<ChildWindow*>& all();

    ::Window id() const { return window_; }
    Display* display() const { return connection_.display(); }
    BackBuffer& buffer() { return *buffer_; }
    // The events of the window's frame, null once the window was destroyed from outside.
    platform::WindowEvents* events() const { return events_; }

    std::unique_ptr<platform::Device> openDevice() override;
    CRect screenRect() const override;
    void resize(std::int32_t width, std::int32_t height) override;
    bool resizeWithParents(std::int32_t width, std::int32_t height) override;
    CRect parentRect() const override;
    CPoint outerPosition() const override;
    void pullEvents() override;
    // The editor shares the host's thread: a press must give it back at once.
    bool carriesGesturesByEvents() const override { return true; }

    void handleEvent(const XEvent& event) override;

private:
    ChildWindow(Connection& connection, ::Window parent, ::Window window, Visual* visual,
                const CRect& size, platform::WindowEvents& events);
    void expose(const XExposeEvent& event);
    void press(const XButtonEvent& event);
    void release(const XButtonEvent& event);
    // Whether the window and all its ancestors are mapped.
    bool isViewable() const;

    Connection& connection_;
    ::Window parent_;
    ::Window window_;
    platform::WindowEvents* events_;
    std::unique_ptr<BackBuffer> buffer_;
    // The areas of a run of Expose events, painted at once when the run ends.
    std::optional<CRect> exposed_;
};

} // namespace toolkit::x11
