// What the preset bar asks of a file dialog for a preset, in the given folder.
#pragma once

#include "toolkit/platform/file_dialog.h"

#include <filesystem>

namespace toolkit::x11::testing {

inline platform::FileDialogRequest presetRequest(bool saving, const std::filesystem::path& folder) {
    platform::FileDialogRequest r;
    r.title = saving ? "Save preset as..." : "Select preset to load...";
    r.filters = {{"All Files", "*.*"}, {"Tav Presets", "*.tvp"}};
    r.initialFilter = 1;
    r.defaultExtension = "tvp";
    r.saving = saving;
    r.directory = folder;
    r.fileName = "Untitled";
    return r;
}

} // namespace toolkit::x11::testing
