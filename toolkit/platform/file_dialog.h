// The system's file dialogs and message boxes. Where the system's dialogs are modal (Windows),
// showing one waits until the user answers while the windows of the calling thread keep being
// served, so the caller must expect anything, even its frame being closed, to have happened when
// it returns. Elsewhere (X11) a dialog stays open while the owner's events are pulled, and
// answers from there. Neither changes the process's working directory.
#pragma once

#include "toolkit/zoom.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace toolkit::platform {

class Window;

struct FileFilter {
    std::string_view name;
    // Patterns separated by ";", as "*.tvp" or "*.*".
    std::string_view pattern;
};

struct FileDialogRequest {
    std::string_view title;
    std::vector<FileFilter> filters;
    // Index into filters of the one selected when the dialog opens.
    std::size_t initialFilter = 0;
    // Added to a typed name that has none, without the dot.
    std::string_view defaultExtension;
    // A saving dialog asks before it overwrites a file; an opening one accepts only an existing
    // file. Neither offers to open read-only.
    bool saving = false;
    std::filesystem::path directory;
    // Pre-filled in the dialog's name box.
    std::filesystem::path fileName;
    // The size of the editor the dialog is for: a dialog the toolkit draws itself is drawn at
    // it, the system's own dialogs (Windows) at the system's size.
    Zoom zoom;
};

// The full path the user chose, or nothing when the dialog was cancelled or could not be shown.
using FileDialogAnswer = std::function<void(const std::optional<std::filesystem::path>& chosen)>;

// Shows a dialog belonging to owner, or standing on its own without one. The answer comes at
// most once: before this returns, or later while the owner's events are pulled. When the owner
// window goes away first, the dialog goes with it, answering at most that it was cancelled.
// While a dialog of the owner is open, another request for it is cancelled at once.
void showFileDialog(Window* owner, const FileDialogRequest& request, FileDialogAnswer answer);

// A message with an error icon and a single OK button; with no owner it stands on its own. Where
// the system's message boxes are modal (Windows) this waits until it is dismissed; elsewhere
// (X11) the message stays open beside the editor while the owner's events are pulled, drawn at
// zoom as the file dialogs are.
void showErrorMessage(Window* owner, std::string_view caption, std::string_view message,
                      Zoom zoom = Zoom());

} // namespace toolkit::platform
