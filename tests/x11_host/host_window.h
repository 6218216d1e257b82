// The host's window for the plug-in's editor, handled as a Linux DAW handles it: ask the editor
// for its rectangle, make a top-level X window of that size on the host's own connection, pass
// its id to the editor and close the editor again. The window lives until the host ends.
#pragma once

#include "plugin/vst_abi.h"

#include <X11/Xlib.h>

#include <string>

class HostWindow {
public:
    HostWindow(Display* display, AEffect& effect) : display_(display), effect_(effect) {}
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    // Opens the editor (creating the window on first use); on failure says why in error.
    bool open(std::string& error);
    void close();
    void idle();
    // Destroys the window under the open editor, as hosts that tear down their plug-in window
    // before closing the editor do; the next opening makes a new one.
    void destroyWindow();
    // Unmaps or maps the window under the open editor, as hosts that hide their plug-in window
    // instead of closing the editor do.
    void show(bool shown);
    // Resizes the window, as hosts do when the editor asks for another size; false when there is
    // no window.
    bool resize(int width, int height);
    // "host=<width>x<height> editor=<width>x<height>": the window's size and its child's (the
    // editor's window; 0x0 when there is none).
    std::string sizes() const;

    ::Window id() const { return window_; }
    static constexpr const char* kTitle = "AmberlowX11Host";
    // Where the window's corner is on the screen (no window manager moves it).
    static constexpr int kLeft = 40;
    static constexpr int kTop = 30;

private:
    // The editor's rectangle, or false when the plug-in reports none.
    bool rect(ERect& out);

    Display* display_;
    AEffect& effect_;
    ::Window window_ = 0;
    bool open_ = false;
};
