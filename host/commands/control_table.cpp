/*
 * Prints a table of programs and sums up the plug-in's controls as text, all read from the plug-in
 * at the moment of the call. The header and each row go through the same row printer, so their
 * columns line up: the header asks for each control's name and a row for its display text. A row
 * therefore shows whatever program the caller last loaded into the plug-in, so loading must come
 * before printing. escapedName keeps the name column printable.
 */
#include "host/commands/control_table.h"

#include "engine/parameter_ids.h"
#include "host/hosted_plugin.h"

#include <cstdio>

namespace {
// The five controls, in column order; the table and the summary both use this order.
constexpr int kControls[] = {kProcess, kRatio, kTime, kCompression, kOutput};

void printRow(HostedPlugin& plugin, const std::string& number, const std::string& name,
              bool withControls, VstInt32 opcode) {
    // Widths are fixed: number right-aligned in 3 and name padded to 24, then 12 per control, so a
    // longer text pushes later columns right.
    std::printf("%3s  %-24s", number.c_str(), name.c_str());
    if (withControls) {
        for (int index : kControls) {
            std::printf(" %-12s", plugin.text(opcode, index).c_str());
        }
    }
    std::printf("\n");
}
} // namespace

void printControlHeader(HostedPlugin& plugin, bool withControls) {
    printRow(plugin, "#", "name", withControls, effGetParamName);
}

void printControlRow(HostedPlugin& plugin, int number, const std::string& name, bool withControls) {
    // Only the program name is escaped; the control texts come straight from the plug-in.
    printRow(plugin, std::to_string(number), escapedName(name), withControls, effGetParamDisplay);
}

std::string controlSummary(HostedPlugin& plugin) {
    std::string summary;
    for (int index : kControls) {
        // The separator goes only between entries, giving e.g. "Ratio 10:1   Time ..." with no
        // leading spaces.
        summary += (summary.empty() ? "" : "   ") + plugin.text(effGetParamName, index) + " " +
                   plugin.text(effGetParamDisplay, index);
    }
    return summary;
}

std::string escapedName(const std::string& name) {
    std::string escaped;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\\') {
            escaped += "\\\\";
        } else if (byte < 0x20 || byte >= 0x7F) {
            // Room for the four characters of "\xNN" and the terminating NUL, e.g. byte 0x1b
            // becomes "\x1b".
            char code[5];
            std::snprintf(code, sizeof(code), "\\x%02x", byte);
            escaped += code;
        } else {
            escaped += c;
        }
    }
    return escaped;
}
