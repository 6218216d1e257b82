/*
 * Reads a preset or bank file into one ProgramFile: a preset becomes a single record with isBank
 * false, and a bank keeps all its records.
 */
#include "host/program_file.h"

#include "presets/preset_files.h"

#include <filesystem>

namespace {

ProgramFile asPreset(const std::string& path) {
    PresetDecodeResult preset = readPresetFile(path);
    return {preset.status, false, preset.namesOnly, {std::move(preset.record)}};
}

ProgramFile asBank(const std::string& path) {
    BankDecodeResult bank = readBankFile(path);
    return {bank.status, true, bank.namesOnly, std::move(bank.records)};
}

} // namespace

ProgramFile readProgramFile(const std::string& path) {
    const std::string extension = std::filesystem::path(path).extension().string();
    if (extension == ".tvb") {
        return asBank(path);
    }
    ProgramFile preset = asPreset(path);
    if (extension == ".tvp" || preset.status != FileStatus::NotAPreset) {
        return preset;
    }
    ProgramFile bank = asBank(path);
    // A file that neither decoder recognises reports the preset decoder's NotAPreset status rather
    // than the bank's NotABank.
    return bank.status == FileStatus::NotABank ? preset : bank;
}
