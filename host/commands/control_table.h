// Programs printed as a table: number, name and the five controls as the plug-in displays them.
#pragma once

#include <string>

class HostedPlugin;

void printControlHeader(HostedPlugin& plugin, bool withControls);
// Prints the plug-in's current control displays after the number and name.
void printControlRow(HostedPlugin& plugin, int number, const std::string& name, bool withControls);

// The five controls as the plug-in shows them now, each after its name.
std::string controlSummary(HostedPlugin& plugin);

// A name as it can safely reach a terminal: control and non-ASCII bytes, and the backslash, are
// written as escapes (\x1b, \\).
std::string escapedName(const std::string& name);
