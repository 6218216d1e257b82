/*
 * Registers the options that choose a hosted plug-in's starting settings and applies them.
 * applySettings takes one of three paths: with no file it hands the program and the assignments to
 * startFrom; with a bank file it decodes the bank and loads one of its programs; otherwise it
 * loads the preset file. The two file paths then apply the --set assignments afterwards, so those
 * assignments override the loaded values. Because CLI11 rejects --preset-file together with
 * --program or --bank at parse time, applySettings never sees a preset file and a bank file at
 * once.
 */
#include "host/commands/settings_options.h"

#include "host/commands/command_support.h"
#include "host/plugin_setup.h"
#include "presets/preset_files.h"
#include "presets/program_records.h"

#include <CLI/CLI.hpp>

namespace {

// A bank's programs as a fresh effect holds them after loading the bank: a names-only bank renames
// records 0 to 31 and keeps the factory values of every record, and record 32's name.
std::vector<FileRecord> bankPrograms(const BankDecodeResult& bank) {
    // A full bank already carries every value, so its records are loaded exactly as decoded.
    if (!bank.namesOnly) {
        return bank.records;
    }
    std::vector<FileRecord> programs = factoryBankRecords();
    // Only as many names as the bank holds are copied. Any later record keeps its factory name as
    // well as its factory values.
    for (std::size_t i = 0; i < bank.records.size(); ++i) {
        programs[i].name = bank.records[i].name;
    }
    return programs;
}

} // namespace

void addSettingsOptions(CLI::App& command, SettingsOptions& options) {
    CLI::Option* program = command.add_option(
        "--program", options.program,
        "A factory program, or with --bank a program of the bank, by number or name");
    CLI::Option* bank = command.add_option("--bank", options.bankFile,
                                           "A bank file (.tvb) to take the program from");
    // The exclusions are checked when the command line is parsed. For example, "--preset a.tvp
    // --program 3" is refused there and never reaches applySettings.
    command
        .add_option("--preset-file,--preset", options.presetFile,
                    "A preset file (.tvp) to take the program from")
        ->excludes(program)
        ->excludes(bank);
    // With extra arguments refused, each --set takes exactly one value. "--set A=1 B=2" therefore
    // does not swallow B=2, and the flag must be repeated for each parameter.
    command
        .add_option("--set", options.assignments,
                    "Set one parameter after the program, as NAME=VALUE (repeatable)")
        ->allow_extra_args(false);
}

bool loadPresetFile(HostedPlugin& plugin, const std::string& path, std::string& error) {
    const PresetDecodeResult preset = readPresetFile(path);
    if (preset.status != FileStatus::Ok) {
        error = fileRefusal(preset.status, path);
        return false;
    }
    // A names-only preset carries no values, so it only renames the current program. The plug-in's
    // parameters keep whatever values they already hold.
    if (preset.namesOnly) {
        setProgramName(plugin, preset.record.name);
    } else {
        loadFileRecord(plugin, preset.record);
    }
    return true;
}

bool applySettings(HostedPlugin& plugin, const SettingsOptions& options, std::string& error) {
    // startFrom handles both the factory program and the assignments in one call, so its result is
    // returned as it is.
    if (options.bankFile.empty() && options.presetFile.empty()) {
        return startFrom(plugin, options.program, options.assignments, error);
    }
    if (!options.bankFile.empty()) {
        const BankDecodeResult bank = readBankFile(options.bankFile);
        if (bank.status != FileStatus::Ok) {
            error = fileRefusal(bank.status, options.bankFile);
            return false;
        }
        // Without --program the bank's first program, "0", is loaded.
        if (!loadProgram(plugin, bankPrograms(bank),
                         options.program.empty() ? "0" : options.program, options.bankFile,
                         error)) {
            return false;
        }
    } else if (!loadPresetFile(plugin, options.presetFile, error)) {
        return false;
    }
    // This runs only after the program has loaded, so a NAME=VALUE assignment wins over the
    // program's own value for that parameter.
    return setNamedParameters(plugin, options.assignments, error);
}
