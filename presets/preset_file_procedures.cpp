/*
 * Carries out the preset bar's load and save operations against the effect's program store. Each
 * public operation goes through chooseFile, which hands the file dialog a callback and, once a
 * usable path comes back, updates the remembered directory and file name in fields_ before passing
 * the path on. Loads read and decode the whole file first and only then write records, update the
 * bar through PresetBarView and run a program again with selectProgram. Saves encode records taken
 * from the effect at the moment the path arrives. Every status goes to report, which shows a
 * message only when the status has one.
 */
#include "presets/preset_file_procedures.h"

#include "presets/preset_bar_view.h"
#include "presets/preset_files.h"
#include "presets/preset_system_effect.h"
#include "presets/program_records.h"

#include <system_error>

namespace fs = std::filesystem;

namespace {

// The program clamps each value into [0, 1] as it takes it.
void applyValues(const FileRecord& record, CProgram& program) {
    // Indexes 0 to kNumParams - 1 of the record's values, one for each of the program's
    // parameters.
    for (int i = 0; i < kNumParams; ++i) {
        program.setParameter(i, record.values[i]);
    }
}

} // namespace

PresetFileFields initialPresetFileFields() {
    // The error_code overload of current_path yields an empty path instead of throwing, so a
    // failure only leaves the starting directory empty.
    std::error_code error;
    return {fs::current_path(error), {}, {}};
}

PresetFileProcedures::PresetFileProcedures(CPresetSystemEffect* effect, FileDialogs& dialogs,
                                           PresetBarView& view)
    : effect_(effect), dialogs_(dialogs), view_(view), fields_(initialPresetFileFields()) {}

void PresetFileProcedures::chooseFile(FileDialogKind kind, fs::path& fileName,
                                      std::function<void(const fs::path&)> use) {
    if (!effect_) {
        return;
    }
    // fileName is captured by reference and the callers pass members of fields_, so the callback
    // must not run after this object is gone.
    dialogs_.chooseFile(
        kind, fields_.fileDirectory, fileName,
        [this, &fileName, use = std::move(use)](const std::optional<fs::path>& chosen) {
            // A cancelled dialog gives no path; a path lacking either part is dropped too, leaving
            // the remembered directory and name untouched.
            if (!chosen || !chosen->has_filename() || !chosen->has_parent_path()) {
                return;
            }
            fields_.fileDirectory = chosen->parent_path();
            fileName = chosen->filename();
            use(*chosen);
        });
}

template <typename Result>
void PresetFileProcedures::load(FileDialogKind kind, fs::path& fileName,
                                Result (*read)(const fs::path&),
                                void (PresetFileProcedures::*apply)(const Result&)) {
    chooseFile(kind, fileName, [this, read, apply](const fs::path& path) {
        const Result result = read(path);
        // A failed read stops here, before apply, so no record is touched by a file that was
        // refused or could not be opened.
        if (result.status != FileStatus::Ok) {
            report(result.status);
            return;
        }
        (this->*apply)(result);
    });
}

void PresetFileProcedures::report(FileStatus status) {
    const std::string_view message = fileStatusMessage(status);
    if (!message.empty()) {
        dialogs_.showError(message);
    }
}

void PresetFileProcedures::loadBank() {
    load(FileDialogKind::LoadBank, fields_.bankFileName, readBankFile,
         &PresetFileProcedures::applyBank);
}

void PresetFileProcedures::applyBank(const BankDecodeResult& bank) {
    // Walks only as many records as the file decoded; names are always taken, values only when the
    // result is not marked namesOnly.
    for (int r = 0; r < static_cast<int>(bank.records.size()); ++r) {
        CProgram& program = effect_->program(r);
        program.setName(bank.records[r].name.c_str());
        view_.renameMenuEntry(menuEntryOf(r), program.name());
        if (!bank.namesOnly) {
            applyValues(bank.records[r], program);
        }
    }
    // After all records are written, record 0 is shown and then run, so the engine, the host and
    // the editor take its loaded values.
    view_.showWorkingProgram(effect_->program(0).name());
    effect_->selectProgram(0);
}

void PresetFileProcedures::loadPreset() {
    load(FileDialogKind::LoadPreset, fields_.presetFileName, readPresetFile,
         &PresetFileProcedures::applyPreset);
}

void PresetFileProcedures::applyPreset(const PresetDecodeResult& preset) {
    // The preset overwrites whichever record is current; selectProgram then runs that record again
    // so the engine, the host and record 0 take the new name and values.
    const int current = effect_->getCurrentProgramIndex();
    CProgram& program = effect_->program(current);
    program.setName(preset.record.name.c_str());
    if (!preset.namesOnly) {
        applyValues(preset.record, program);
    }
    view_.programNameChanged(program.name());
    effect_->selectProgram(current);
}

void PresetFileProcedures::saveBank() {
    chooseFile(FileDialogKind::SaveBank, fields_.bankFileName, [this](const fs::path& path) {
        report(writeBankFile(path, bankRecordsOf(*effect_)));
    });
}

void PresetFileProcedures::savePreset() {
    chooseFile(FileDialogKind::SavePreset, fields_.presetFileName, [this](const fs::path& path) {
        // Only the current record goes into a preset file.
        report(writePresetFile(path,
                               fileRecordOf(effect_->program(effect_->getCurrentProgramIndex()))));
    });
}
