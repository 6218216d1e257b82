#include "host/commands/command_support.h"
#include "host/commands/commands.h"
#include "host/commands/control_table.h"
#include "host/hosted_plugin.h"
#include "host/plugin_setup.h"
#include "presets/program_records.h"

namespace {

// The factory programs are not host-visible (the plug-in shows the host its working program
// only), so the table comes from the sources and the display texts from the plug-in itself.
int programs(const std::string& path) {
    std::unique_ptr<HostedPlugin> plugin = openPlugin(path, "programs");
    if (!plugin) {
        return 1;
    }
    printControlHeader(*plugin, true);
    int number = 0;
    for (const FileRecord& program : factoryBankRecords()) {
        loadFileRecord(*plugin, program);
        printControlRow(*plugin, number++, program.name, true);
    }
    return 0;
}

} // namespace

void addProgramsCommand(CLI::App& app, int& exitCode) {
    addPluginCommand(app, "programs", "List the factory programs and their five controls", programs,
                     exitCode);
}
