/*
 * Writes the factory bank, encoded from the factory program records, to a bank file the user
 * names. The command refuses to overwrite an existing file unless --force is given. Writing goes
 * through replaceFile, and its error code becomes a failure message; on success it prints where
 * the bank went.
 */
#include "host/commands/command_support.h"
#include "host/commands/commands.h"
#include "presets/file_bytes.h"
#include "presets/preset_format.h"
#include "presets/program_records.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>

namespace {

constexpr const char* kExportBankCommand = "export-bank";

// Filled by the parser; force defaults to false, so replacing a file must be asked for.
struct ExportOptions {
    std::string output;
    bool force = false;
};

// A bank may hold a user's own programs, so an existing file is only replaced when asked to,
// as the editor's save dialog asks first.
int exportBank(const ExportOptions& options) {
    std::error_code error;
    // symlink_status looks at the link itself, so a link counts as existing even when what it
    // points to does not.
    if (!options.force &&
        std::filesystem::exists(std::filesystem::symlink_status(options.output, error))) {
        return fail(kExportBankCommand,
                    options.output + ": the file exists; give --force to replace it");
    }
    // The same error_code is reused here; replaceFile's answer overwrites any error left by the
    // existence check.
    error = replaceFile(options.output, encodeBank(factoryBankRecords()));
    if (error) {
        return fail(kExportBankCommand, options.output + ": cannot write: " + error.message());
    }
    std::printf("wrote the factory bank to %s\n", options.output.c_str());
    return 0;
}

} // namespace

void addExportBankCommand(CLI::App& app, int& exitCode) {
    auto options = std::make_shared<ExportOptions>();
    CLI::App* command = app.add_subcommand("export-bank", "Write the factory bank to a bank file");
    // OUT is required, so exportBank always gets a non-empty path.
    command->add_option("OUT", options->output, "The bank file (.tvb) to write")->required();
    command->add_flag("--force", options->force,
                      "Replace an existing file (never a read-only one)");
    command->callback([options, &exitCode] { exitCode = exportBank(*options); });
}
