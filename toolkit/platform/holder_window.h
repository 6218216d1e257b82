// A plain window of the plug-in's own inside a host's window, for hosts that keep the plug-in's
// window for as long as its user interface lives (an LV2 host holds it as the UI's widget). The
// editor's frame opens inside it and is made anew when the editor changes its size, while the
// holder, and so what the host holds, stays the same window.
//
// The X11 and headless back ends have it; no Windows host asks for one.
#pragma once

#include "toolkit/platform/window.h"

#include <cstdint>
#include <memory>

namespace toolkit::platform {

class HolderWindow {
public:
    // Destroys the native window, and with it whatever is still inside.
    virtual ~HolderWindow() = default;

    // What a frame opening inside is given as its parent, and what the host is handed.
    virtual NativeWindow id() const = 0;
    // Resizes the window and tells the window system that it keeps that size: the editor has no
    // sizes between those it offers.
    virtual void resize(std::int32_t width, std::int32_t height) = 0;
};

// A shown child window of parent at (0, 0), of width x height, that the host's own connection can
// use as soon as this returns; null when parent is no window or the window cannot be made.
std::unique_ptr<HolderWindow> createHolderWindow(NativeWindow parent, std::int32_t width,
                                                 std::int32_t height);

} // namespace toolkit::platform
