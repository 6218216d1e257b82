// The plug-in's own connection to the X server, opened on first use and kept for the process's
// whole life: cairo keeps a little memory for every closed connection that drew text, and a
// host opens and closes editors many times. Every window the back end makes lives on it, and its
// events are read only where the toolkit pulls them (the host's idle call), never from a thread
// of our own.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <map>

namespace toolkit::x11 {

// Something that owns an X window on the connection and takes the events sent to it.
class EventTarget {
public:
    virtual void handleEvent(const XEvent& event) = 0;

protected:
    ~EventTarget() = default;
};

class Connection {
public:
    // The connection, opened now if it is not yet; null when no X display can be reached.
    static Connection* get();

    Display* display() const { return display_; }

    // Events for window go to target until it is forgotten.
    void route(::Window window, EventTarget& target);
    void forget(::Window window);

    // Hands every event queued now to the target of its window; events of windows no target
    // claims any more are dropped. Targets may close windows, open others and pump again.
    void pump();
    // Hands the queued events of one kind only to their targets, leaving the others queued.
    void pumpType(int type);

    // The server's time stamp of an event as a tick of the toolkit's clock.
    std::uint32_t ticksAt(Time serverTime) const;

private:
    explicit Connection(Display* display) : display_(display) {}
    void deliver(const XEvent& event);
    void learnServerTime(Time serverTime);

    Display* display_;
    std::map<::Window, EventTarget*> targets_;
    // Tick minus server time, the smallest seen: events are read after they happen, never
    // before, so the smallest difference is the one with the least delay in it.
    std::uint32_t tickOffset_ = 0;
    bool offsetKnown_ = false;
};

} // namespace toolkit::x11
