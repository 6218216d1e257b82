/*
 * Feeds the input to the file-backed settings store as its three files and checks the effect built
 * on them. writeKeyFiles splits the input at zero bytes into the memo A, memo B and preferences
 * files, first checking that each parses and formats stably, in a folder emptied for every input.
 * The effect, the editor size and the meter preferences then read those files. Recalling either
 * memo slot must give values in [0, 1] and short names, and memo B stored from memo A's recall
 * must give that state back exactly.
 */
#include "fuzz_check.h"
#include "fuzz_host.h"
#include "fuzz_targets.h"
#include "presets/editor_size_preference.h"
#include "presets/meter_preferences.h"
#include "presets/platform/posix/file_settings_store.h"
#include "presets/platform/posix/settings_file_format.h"
#include "presets/preset_system_effect.h"
#include "temporary_directory.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <string_view>

namespace amberlow::fuzz {

namespace {

namespace fs = std::filesystem;

// The input holds the three files one after another, each ended by a zero byte.
constexpr std::array<std::string_view, 3> kKeys = {kMemoAKey, kMemoBKey, kPreferencesKey};

// Compared element by element; lists of different length are unequal.
bool sameEntries(const std::vector<SettingsEntry>& a, const std::vector<SettingsEntry>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const SettingsEntry& x, const SettingsEntry& y) {
                          return x.name == y.name && x.kind == y.kind && x.bytes == y.bytes;
                      });
}

// What a file parses to is written and parsed again unchanged.
void requireRoundTrip(std::string_view text) {
    // The second parse is compared with the first, not the text with the written text, so
    // formatting may change the spelling of a file without failing.
    const std::vector<SettingsEntry> entries = parseSettingsFile(text);
    const std::string written = formatSettingsFile(entries);
    require(sameEntries(parseSettingsFile(written), entries), "a settings file reads back");
}

void writeKeyFiles(const fs::path& directory, Input input) {
    // The folder is shared by every input of the process, so files left by the last input are
    // removed before any are written.
    fs::remove_all(directory);
    fs::create_directories(directory);
    std::string_view rest(reinterpret_cast<const char*>(input.data()), input.size());
    for (std::string_view key : kKeys) {
        if (rest.empty()) {
            break;
        }
        // Without a zero the piece runs to the end: "a\0b" gives memo A "a", memo B "b" and no
        // preferences file.
        const std::string_view text = rest.substr(0, rest.find('\0'));
        // min keeps the last, unterminated piece from asking for one byte past the end.
        rest.remove_prefix(std::min(rest.size(), text.size() + 1));
        requireRoundTrip(text);
        std::ofstream(directory / key, std::ios::binary).write(text.data(), text.size());
    }
}

// The defaulted comparison holds the values to exact float equality along with the name.
struct Snapshot {
    std::array<float, kNumParams> values{};
    std::string name;
    bool operator==(const Snapshot&) const = default;
};

Snapshot snapshotOf(CPresetSystemEffect& effect) {
    Snapshot snapshot;
    for (int i = 0; i < kNumParams; ++i) {
        snapshot.values[i] = effect.getParameter(i);
        require(snapshot.values[i] >= 0.0f && snapshot.values[i] <= 1.0f,
                "a recalled value lies in [0, 1]");
    }
    // The name of the program current after the recall.
    snapshot.name = effect.program(effect.getCurrentProgramIndex()).name();
    require(snapshot.name.size() <= CProgram::kMaxNameLength, "a name is at most 24 bytes");
    return snapshot;
}

} // namespace

void runSettingsStore(Input input) {
    // Static: one temporary folder for the whole process, reused by every input.
    static const TemporaryDirectory folder;
    const fs::path directory = folder / "TAVAM1";
    writeKeyFiles(directory, input);

    FileSettingsStore store(directory);
    const EffectHandle handle = makeEffect(store);
    require(handle != nullptr, "the effect is created");
    auto& effect = static_cast<CPresetSystemEffect&>(*handle);
    // The results are dropped; reading whatever the files hold is what is exercised.
    EditorSizePreference(store).read();
    MeterPreferences preferences(store);
    preferences.getVUreference();
    preferences.getPPMhold();

    // Memo B's recall is checked only for ranges; memo A's state becomes the reference below.
    effect.recallMemoB();
    snapshotOf(effect);
    effect.recallMemoA();
    const Snapshot stored = snapshotOf(effect);

    // A slot stored now gives back exactly what it stored, over whatever the file held.
    effect.storeMemoB();
    effect.recallMemoB();
    require(snapshotOf(effect) == stored, "a stored slot recalls what was stored");
}

} // namespace amberlow::fuzz
