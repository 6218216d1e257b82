// The X11 back end's built-in file chooser, for systems with no desktop environment: a window
// of its own listing the current folder (folders first, then the files the chosen type lets
// through), a name field, the file type and OK/Cancel, all drawn by the toolkit. Pointer: a
// click selects, a double click opens a folder or takes a file, the wheel scrolls, a click on
// the type steps to the next one. Keys: Up/Down/PageUp/PageDown/Home/End move the selection,
// Return opens or takes, BackSpace in the list goes up a folder, Tab moves between the list and
// the name field, typing goes to the name field, Escape cancels. Nothing blocks: the back end
// hands in the display's events from its own event pump and asks whether the chooser has
// finished.
#pragma once

#include "toolkit/platform/file_dialog.h"
#include "toolkit/platform/x11/dialog_window.h"
#include "toolkit/platform/x11/file_chooser_model.h"

#include <X11/Xlib.h>

#include <filesystem>
#include <optional>

namespace toolkit::x11 {

class FileChooser {
public:
    // owner may be None.
    FileChooser(Display* display, ::Window owner, const platform::FileDialogRequest& request);

    ::Window window() const { return window_.id(); }
    // True when the event was for this chooser's window (then it was handled).
    bool handleEvent(const XEvent& event);
    bool finished() const { return model_.finished(); }
    // The full path taken; nothing when cancelled.
    const std::optional<std::filesystem::path>& chosen() const { return model_.chosen(); }

private:
    void press(const XButtonEvent& press);
    void key(const XKeyEvent& press);
    void paint();
    void paintList(cairo_t* cr);
    void paintName(cairo_t* cr);
    std::size_t nameIndexAt(std::int32_t x);

    FileChooserModel model_;
    DialogWindow window_;
    std::optional<std::size_t> lastClickedRow_;
    // How far the name field's text is shifted left to keep the caret in view.
    double nameScrollPx_ = 0;
};

} // namespace toolkit::x11
