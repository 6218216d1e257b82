/*
 * Prints a plug-in's self-description for inspection: the fields of its AEffect record, its name
 * and vendor texts, the version and category answers, its input and output pins, its answers to a
 * fixed list of can-do queries, and each parameter's name, value, display and label. Every value
 * is read by dispatching to the loaded plug-in in the order printed. The command is registered as
 * a plug-in command, so its only argument is the binary's path.
 */
#include "host/commands/command_support.h"
#include "host/commands/commands.h"
#include "host/hosted_plugin.h"

#include <cstdio>

namespace {

// The capability strings sent through effCanDo, one output line each in this order.
constexpr const char* kCapabilities[] = {
    "offline", "plugAsChannelInsert", "mixDryWet",     "1in1out", "1in2out",
    "2in2out", "receiveVstMidiEvent", "sendVstEvents", "bypass",  "sidechain",
};

// Reads the code most significant byte first, so 0x41424344 prints as "ABCD"; a byte outside
// printable ASCII prints as '?'.
std::string fourCharText(VstInt32 code) {
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const char c = static_cast<char>((code >> shift) & 0xFF);
        text += (c >= 32 && c < 127) ? c : '?';
    }
    return text;
}

void printPins(HostedPlugin& plugin, VstInt32 opcode, const char* kind) {
    // Pins are asked for by increasing index until the plug-in answers 0, so the count comes from
    // the plug-in, not from the record's input or output count.
    for (VstInt32 index = 0;; ++index) {
        // Zero-initialised so that fields the plug-in leaves unset print as empty or zero.
        VstPinProperties pin{};
        if (plugin.dispatch(opcode, index, 0, &pin) == 0) {
            break;
        }
        std::printf("  %s pin %d: \"%s\" flags 0x%x\n", kind, index, pin.label,
                    static_cast<unsigned>(pin.flags));
    }
}

int info(const std::string& path) {
    // openPlugin has already reported the failure, so only the exit code is left to return.
    std::unique_ptr<HostedPlugin> plugin = openPlugin(path, "info");
    if (!plugin) {
        return 1;
    }
    AEffect& record = plugin->record();
    std::printf("plug-in:      %s (entry %s)\n", path.c_str(), plugin->entryName().c_str());
    std::printf("uniqueID:     \"%s\" (0x%08X)\n", fourCharText(record.uniqueID).c_str(),
                static_cast<unsigned>(record.uniqueID));
    std::printf("version:      %d\n", record.version);
    std::printf("flags:        0x%04X\n", static_cast<unsigned>(record.flags));
    std::printf("inputs:       %d\n", record.numInputs);
    std::printf("outputs:      %d\n", record.numOutputs);
    std::printf("parameters:   %d\n", record.numParams);
    std::printf("programs:     %d\n", record.numPrograms);
    std::printf("initialDelay: %d\n", record.initialDelay);
    std::printf("name:         %s\n", plugin->text(effGetEffectName).c_str());
    std::printf("vendor:       %s\n", plugin->text(effGetVendorString).c_str());
    std::printf("product:      %s\n", plugin->text(effGetProductString).c_str());
    std::printf("vendor version: %ld\n", static_cast<long>(plugin->dispatch(effGetVendorVersion)));
    std::printf("VST version:  %ld\n", static_cast<long>(plugin->dispatch(effGetVstVersion)));
    std::printf("category:     %ld\n", static_cast<long>(plugin->dispatch(effGetPlugCategory)));
    std::printf("program:      \"%s\"\n", plugin->text(effGetProgramName).c_str());
    std::printf("pins:\n");
    printPins(*plugin, effGetInputProperties, "input");
    printPins(*plugin, effGetOutputProperties, "output");
    std::printf("can do:\n");
    for (const char* capability : kCapabilities) {
        // The raw dispatch answer is printed as a number; the query string is cast to non-const
        // only because dispatch takes a void pointer.
        std::printf(
            "  %-20s %ld\n", capability,
            static_cast<long>(plugin->dispatch(effCanDo, 0, 0, const_cast<char*>(capability))));
    }
    std::printf("parameters:\n");
    // Parameters are listed from 0 up to the record's numParams, each with its normalised value to
    // six decimals.
    for (VstInt32 i = 0; i < record.numParams; ++i) {
        std::printf(
            "  %2d %-12s %.6f  \"%s\" label \"%s\"\n", i, plugin->text(effGetParamName, i).c_str(),
            static_cast<double>(plugin->getParameter(i)),
            plugin->text(effGetParamDisplay, i).c_str(), plugin->text(effGetParamLabel, i).c_str());
    }
    return 0;
}

} // namespace

void addInfoCommand(CLI::App& app, int& exitCode) {
    addPluginCommand(app, "info",
                     "Show the plug-in's record, identity, pins, can-do answers and parameters",
                     info, exitCode);
}
