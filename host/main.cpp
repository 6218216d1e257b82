// amberlow: a command-line host for the plug-in binary.
#include "amberlow/version.h"
#include "host/commands/commands.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>
#include <iostream>
#include <new>
#include <string>

namespace {

// The command a parse error belongs to: the one named first, if any.
std::string commandOf(const CLI::App& app, int argc, char** argv) {
    // Only argv[1] is compared, so an option given before the command means no command is found.
    const auto named = [&](const CLI::App* command) {
        return argc > 1 && command->get_name() == argv[1];
    };
    const std::vector<const CLI::App*> commands = app.get_subcommands(named);
    // The leading space lets the name be spliced straight into 'amberlow%s'; the result is empty
    // when nothing matched.
    return commands.empty() ? std::string() : " " + commands.front()->get_name();
}

void addHelpCommand(CLI::App& app, int& exitCode) {
    // Shared, because the option writes into the string during parsing and the callback reads it
    // later, after this function has returned.
    auto topic = std::make_shared<std::string>();
    CLI::App* command = app.add_subcommand("help", "Show this help, or a command's help");
    command->add_option("COMMAND", *topic, "The command to explain");
    // app and exitCode are captured by reference; both live in run, which parses before it
    // returns.
    command->callback([&app, topic, &exitCode] {
        if (topic->empty()) {
            std::cout << app.get_formatter()->make_help(&app, app.get_name(),
                                                        CLI::AppFormatMode::Normal);
            return;
        }
        try {
            // An unknown name throws here, and becomes a message and exit status 2 rather than a
            // parse failure.
            std::cout << app.get_subcommand(*topic)->help(app.get_name());
        } catch (const CLI::OptionNotFound&) {
            std::fprintf(stderr, "amberlow help: no command '%s'\n", topic->c_str());
            exitCode = 2;
        }
    });
}

int run(int argc, char** argv) {
    CLI::App app("A command-line host for the Tav Amberlow - opto compressor plug-in.", "amberlow");
    // Exactly one command is required, so a bare 'amberlow' fails to parse and is answered with
    // the full help.
    app.require_subcommand(1);
    app.footer("Run 'amberlow COMMAND --help' for a command's arguments and options.");
    app.set_version_flag("--version", std::string("amberlow ") + amberlow::kVersion,
                         "Show the version and exit");
    // Each command's callback sets this through the reference it keeps, so it is read only after
    // parse has run that callback.
    int exitCode = 0;
    addInfoCommand(app, exitCode);
    addProgramsCommand(app, exitCode);
    addRenderCommand(app, exitCode);
    addGenerateCommand(app, exitCode);
    addShowCommand(app, exitCode);
    addExportBankCommand(app, exitCode);
    addSnapshotCommand(app, exitCode);
    addEditCommand(app, exitCode);
    addLiveCommand(app, exitCode);
    addHelpCommand(app, exitCode);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return app.exit(help);
    } catch (const CLI::CallForVersion& version) {
        return app.exit(version);
    } catch (const CLI::ParseError& error) {
        // With no arguments at all there is no command to blame, so the whole help is shown.
        if (argc < 2) {
            std::cerr << app.help();
            return 2;
        }
        const std::string command = commandOf(app, argc, argv);
        // A first word that is neither a command nor an option is an unknown command; an error
        // inside a known command names it, as in 'amberlow render: ...'.
        if (command.empty() && argv[1][0] != '-') {
            std::fprintf(
                stderr, "amberlow: unknown command '%s'\nRun 'amberlow --help' for the commands.\n",
                argv[1]);
            return 2;
        }
        // The parser's own message is passed on, with a pointer to the matching help.
        std::fprintf(stderr, "amberlow%s: %s\nRun 'amberlow%s --help' for its usage.\n",
                     command.c_str(), error.what(), command.c_str());
        return 2;
    }
    return exitCode;
}

} // namespace

// Every failure ends in a message and an exit status: nothing escapes, and the files being written
// are removed on the way out.
int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fputs("amberlow: out of memory\n", stderr);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "amberlow: %s\n", error.what());
    } catch (...) {
        std::fputs("amberlow: unexpected failure\n", stderr);
    }
    return 1;
}
