// The system's modal file dialogs and message boxes. Showing one waits until the user answers;
// the windows of the calling thread keep being served meanwhile, so the caller must expect
// anything, even its frame being closed, to have happened when it returns. Neither changes the
// process's working directory.
#pragma once

#include <cstddef>
#include <filesystem>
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
};

// The full path the user chose, or nothing when the dialog was cancelled or could not be
// shown. The dialog belongs to owner, when given.
std::optional<std::filesystem::path> showFileDialog(Window* owner,
                                                    const FileDialogRequest& request);

// A message with an error icon and a single OK button, waiting until it is dismissed; with no
// owner it stands on its own.
void showErrorMessage(Window* owner, std::string_view caption, std::string_view message);

} // namespace toolkit::platform
