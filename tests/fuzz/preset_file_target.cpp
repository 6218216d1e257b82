#include "fuzz_check.h"
#include "fuzz_host.h"
#include "fuzz_targets.h"
#include "host/program_file.h"
#include "memory_settings_store.h"
#include "presets/preset_bar_view.h"
#include "presets/preset_file_procedures.h"
#include "presets/preset_system_effect.h"
#include "temporary_directory.h"

#include <cstring>
#include <fstream>

namespace amberlow::fuzz {

namespace {

namespace fs = std::filesystem;

// Every dialog answers with the file of its kind: stem.tvp for a preset, stem.tvb for a bank.
class ChosenFile : public FileDialogs {
public:
    explicit ChosenFile(fs::path stem) : stem_(std::move(stem)) {}
    void chooseFile(FileDialogKind kind, const fs::path&, const fs::path&,
                    FileChoice answer) override {
        const bool bank = kind == FileDialogKind::LoadBank || kind == FileDialogKind::SaveBank;
        answer(fs::path(stem_).concat(bank ? ".tvb" : ".tvp"));
    }
    void showError(std::string_view message) override {
        require(!message.empty(), "a refusal comes with its message");
    }

private:
    fs::path stem_;
};

void requireShortName(const char* name) {
    require(name != nullptr && std::strlen(name) <= CProgram::kMaxNameLength,
            "a program name is at most 24 bytes");
}

class NameChecks : public PresetBarView {
public:
    void renameMenuEntry(int entry, const char* name) override {
        require(programOfMenuEntry(entry) >= 0, "a renamed menu entry stands for a program");
        requireShortName(name);
    }
    void showWorkingProgram(const char* name) override { requireShortName(name); }
    void programNameChanged(const char* name) override { requireShortName(name); }
};

void writeInput(const fs::path& file, Input input) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(input.data()),
              static_cast<std::streamsize>(input.size()));
}

void requireValidPrograms(CPresetSystemEffect& effect) {
    for (int r = 0; r < kNumPrograms; ++r) {
        requireShortName(effect.program(r).name());
        for (int i = 0; i < kNumParams; ++i) {
            const float value = effect.program(r).getParameter(i);
            require(value >= 0.0f && value <= 1.0f, "a program's values lie in [0, 1]");
        }
    }
}

// What the file holds, written back and read again, is read the same: nothing a reader accepts is
// lost or changed on the way.
void requireRoundTrip(const std::vector<FileRecord>& records) {
    const std::vector<unsigned char> once = encodeBank(records);
    const BankDecodeResult again = decodeBank(once);
    require(again.status == FileStatus::Ok, "a written bank reads back");
    require(encodeBank(again.records) == once, "a bank reads back as it was written");
}

// As the command-line host shows a file: every record's values through the effect's own display.
void showRecords(CPresetSystemEffect& effect, const std::vector<FileRecord>& records) {
    for (const FileRecord& record : records) {
        for (int i = 0; i < kNumParams; ++i) {
            effect.setParameter(i, record.values[i]);
            char text[64] = {};
            effect.getParameterDisplay(i, text);
            require(std::memchr(text, '\0', sizeof(text)) != nullptr, "a display text ends");
        }
    }
}

} // namespace

void runPresetFiles(Input input) {
    static const TemporaryDirectory folder;
    const fs::path stem = folder / "input";
    MemorySettingsStore settings;
    const EffectHandle handle = makeEffect(settings);
    require(handle != nullptr, "the effect is created");
    auto& effect = static_cast<CPresetSystemEffect&>(*handle);

    // As the command-line host shows it: named as a preset, as a bank, and as neither.
    for (const char* extension : {".tvp", ".tvb", ".program"}) {
        const fs::path file = fs::path(stem).concat(extension);
        writeInput(file, input);
        const ProgramFile read = readProgramFile(file.string());
        if (read.status == FileStatus::Ok) {
            requireRoundTrip(read.records);
            if (!read.namesOnly) {
                showRecords(effect, read.records);
            }
        }
    }

    // As the editor's file buttons load it.
    ChosenFile dialogs(stem);
    NameChecks view;
    PresetFileProcedures procedures(&effect, dialogs, view);
    procedures.loadPreset();
    procedures.loadBank();
    requireValidPrograms(effect);

    // What was loaded saves and loads again.
    ChosenFile saved(folder / "saved");
    PresetFileProcedures again(&effect, saved, view);
    again.saveBank();
    again.loadBank();
    again.savePreset();
    again.loadPreset();
    requireValidPrograms(effect);
}

} // namespace amberlow::fuzz
