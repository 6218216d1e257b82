// The command-line host's commands, each a subcommand with its own options and --help. A command
// prints its results on standard output, reports a failure on standard error in one line that
// names the command, the path and the reason, and sets the process's exit code: 0 when done, 1
// when it failed, 2 when the request itself was refused.
#pragma once

namespace CLI {
class App;
}

void addInfoCommand(CLI::App& app, int& exitCode);
void addProgramsCommand(CLI::App& app, int& exitCode);
void addRenderCommand(CLI::App& app, int& exitCode);
void addGenerateCommand(CLI::App& app, int& exitCode);
void addShowCommand(CLI::App& app, int& exitCode);
void addExportBankCommand(CLI::App& app, int& exitCode);
void addSnapshotCommand(CLI::App& app, int& exitCode);
void addEditCommand(CLI::App& app, int& exitCode);
void addLiveCommand(CLI::App& app, int& exitCode);
