// The host's window for the plug-in's editor, handled as a DAW handles it: ask the editor for its
// rectangle, make a top-level window with that client area, open the editor inside it, idle it
// from a timer while it is open and close it again; the editor may ask for another size. The window
// itself lives until the process ends (destroying a top-level window makes Wine wait for a window
// manager that is not there).
#pragma once

#include "plugin/vst_abi.h"

#include <windows.h>

#include <string>

class EditorWindow {
public:
    explicit EditorWindow(AEffect& effect) : effect_(effect) {}
    EditorWindow(const EditorWindow&) = delete;
    EditorWindow& operator=(const EditorWindow&) = delete;

    // Opens the editor (creating the window on first use); on failure says why in error.
    bool open(std::string& error);
    void close();
    void idle();

    // Gives the window a client area of width x height, as the editor asked.
    bool resize(int width, int height);

    // The window title (to find it on the display), its client area's screen origin and size.
    std::string title() const;
    POINT origin() const;
    SIZE clientSize() const;
    HWND handle() const { return window_; }
    // The wheel messages, vertical and horizontal, the window received since the last call: the
    // notches the editor passed on to its parent.
    int takeWheelMessages();

private:
    // The editor's rectangle, or false when the plug-in reports none.
    bool rect(ERect& out);
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    bool createWindow(const ERect& rect, std::string& error);

    AEffect& effect_;
    HWND window_ = nullptr;
    bool open_ = false;
    int wheelMessages_ = 0;
};
