// The native child window a frame lives in, created inside a parent window handle the host
// gives. The few messages the toolkit handles arrive through WindowEvents. What a press starts
// is carried on in one of two ways, as the window chooses: by polling the pointer in a loop
// until the button is released (Win32, where the host is idled through its callback meanwhile),
// or by the window's own pointer events (X11, where the editor shares the host's thread and a
// loop would freeze the host). Systems that queue events for the plug-in to fetch (X11) deliver
// them when the frame idles, through pullEvents.
#pragma once

#include "toolkit/platform/device.h"
#include "toolkit/platform/input.h"
#include "toolkit/rect.h"

#include <cstdint>
#include <memory>
#include <string>

namespace toolkit::platform {

// A native window handle as a pointer-sized number: a window handle on Windows, a window id on
// X11, whatever the host passed.
using NativeWindow = std::uintptr_t;

class WindowEvents {
public:
    virtual void handlePaint(Device& device, const CRect& update) = 0;
    // where is in window coordinates.
    // buttons is what the press message carried, already in the user's sense of left and right:
    // a click released before its press is handled must still count.
    virtual void handleButtonDown(CPoint where, const PointerButtons& buttons) = 0;
    // The pointer moved or a button was let go, in a window that carries gestures by events:
    // where is in window coordinates, held is what is down after the event.
    virtual void handlePointer(CPoint where, const PointerButtons& held) = 0;
    // screen is the pointer's screen position; distance is in notches and may be a fraction.
    // True when a view used it, and the host's window must not see it as well.
    virtual bool handleWheel(CPoint screen, float distance) = 0;
    // The window was destroyed from outside.
    virtual void handleDestroyed() = 0;
    // The colours of a text field shown over the window; false when no text edit is being
    // edited, and the field then keeps the system's colours.
    virtual bool textFieldColors(CColor& text, CColor& background) = 0;

protected:
    ~WindowEvents() = default;
};

class Window {
public:
    // Destroys the native window; the events receive nothing more, not even handleDestroyed.
    virtual ~Window() = default;

    // A device drawing into the window, released when the device is destroyed.
    virtual std::unique_ptr<Device> openDevice() = 0;
    virtual CRect screenRect() const = 0;
    // Resizes the window alone, keeping its position.
    virtual void resize(std::int32_t width, std::int32_t height) = 0;
    // Resizes the window and as many enclosing windows as need it to show width x height;
    // false when the enclosing windows were too different to follow.
    virtual bool resizeWithParents(std::int32_t width, std::int32_t height) = 0;
    // The parent window's rectangle in the client coordinates of its own parent.
    virtual CRect parentRect() const = 0;
    // Top-left corner of the outermost window that belongs to the editor, in its parent's
    // client coordinates.
    virtual CPoint outerPosition() const = 0;
    // Delivers the events queued for this window; a system that delivers them through the
    // host's own message loop (Win32) has nothing to do here.
    virtual void pullEvents() = 0;
    // True when a press must return at once and what it starts is carried on through
    // handlePointer; false when a gesture polls the pointer in a loop of its own.
    virtual bool carriesGesturesByEvents() const = 0;
};

// A visible child window of parent at (0, 0) with size's width and height; null on failure.
std::unique_ptr<Window> createChildWindow(NativeWindow parent, const CRect& size,
                                          WindowEvents& events);

// Writes what window shows to a PNG file; false where the system does not let the plug-in read
// its own window back, or on failure.
bool writeWindowPicture(Window& window, const std::string& path);

// Paints, now, whatever the system has pending for the windows of the calling thread, so that
// a tracking loop shows its pressed images before the button is released.
void dispatchPendingPaints();

} // namespace toolkit::platform
