// A top-level window on the desktop for a plug-in's editor, as a DAW gives one: the command-line
// host passes its handle to the editor and idles the editor until the user closes the window.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class EditorHostWindow {
public:
    virtual ~EditorHostWindow() = default;

    // What the editor is opened into (an X window id).
    virtual std::uintptr_t handle() const = 0;
    // Shows the window and calls idle about 30 times a second until the user closes the window or
    // idle answers false.
    virtual void run(const std::function<bool()>& idle) = 0;
    // Resizes the window to width x height, as the editor asks when it is shown at another
    // size; answers whether it did.
    virtual bool resize(int width, int height) = 0;

    // A window of width x height; null, with the reason in error, when there is no desktop to
    // show it on.
    static std::unique_ptr<EditorHostWindow> create(const std::string& title, int width, int height,
                                                    std::string& error);
};
