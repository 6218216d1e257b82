// The size the editor opens at, in percent of its own, as the user last chose it: a preference
// kept beside the meter preferences and shared by every instance.
#pragma once

#include <cstdint>
#include <optional>

class SettingsStore;

class EditorSizePreference {
public:
    explicit EditorSizePreference(SettingsStore& store) : store_(store) {}

    // Nothing when none was chosen yet, or the stored value cannot be read.
    std::optional<std::int32_t> read();
    void write(std::int32_t percent);

private:
    SettingsStore& store_;
};
