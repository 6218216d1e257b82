/*
 * Keeps the editor size as a float under the preferences key, and reads it back as a whole
 * percent.
 */
#include "presets/editor_size_preference.h"

#include "presets/settings_store.h"

#include <cmath>
#include <string_view>

namespace {

constexpr std::string_view kEditorSize = "EditorSize";

} // namespace

std::optional<std::int32_t> EditorSizePreference::read() {
    const auto key = store_.openForReading(kPreferencesKey);
    const std::optional<float> percent = key ? key->readFloat(kEditorSize) : std::nullopt;
    // Values that are NaN or not strictly between 0 and 1000 count as unset. For example, 149.6
    // reads back as 150.
    if (!percent || !(*percent > 0.0f && *percent < 1000.0f)) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(std::lround(*percent));
}

void EditorSizePreference::write(std::int32_t percent) {
    if (const auto key = store_.openForWriting(kPreferencesKey)) {
        key->writeFloat(kEditorSize, static_cast<float>(percent));
    }
}
