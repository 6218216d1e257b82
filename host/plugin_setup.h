// Putting a hosted plug-in into the state a command asks for: a program of the factory bank or
// of a bank file, single parameters by name, by normalised or by display value.
#pragma once

#include "plugin/vst_abi.h"

#include <string>
#include <vector>

class HostedPlugin;
struct FileRecord;

// The index of the program which names, by number or by name in any case, or -1 when there is
// none.
int findProgram(const std::vector<FileRecord>& programs, const std::string& which);

// Names the plug-in's current program (the plug-in keeps at most 24 characters).
void setProgramName(HostedPlugin& plugin, std::string name);
// The plug-in's settings now (its program name and parameters), as a preset file holds them.
FileRecord currentRecord(HostedPlugin& plugin);
// Sets all twelve parameters as the record holds them, and the program name.
void loadFileRecord(HostedPlugin& plugin, const FileRecord& record);
// Loads the program which names (findProgram) from programs; where names the programs' source
// in the error when there is no such program.
bool loadProgram(HostedPlugin& plugin, const std::vector<FileRecord>& programs,
                 const std::string& which, const std::string& where, std::string& error);

// One position of a parameter as the plug-in shows it, and a normalised value that shows it.
struct ParameterStep {
    std::string display;
    float value;
};

// The distinct display texts a parameter shows from 0 to 1, in order, each with the value at the
// middle of the range that shows it (0 and 1 for the first and last). The parameter is left as
// it was.
std::vector<ParameterStep> parameterSteps(HostedPlugin& plugin, VstInt32 index);

// assignment is NAME=VALUE with a parameter name as the plug-in reports it, in any case. A bare
// number from 0 to 1 is a normalised value; any other value is looked up on the parameter's
// steps: by its display text in any case, or for numbers the nearest step. On failure says why
// in error, listing the valid names or values.
bool setNamedParameter(HostedPlugin& plugin, const std::string& assignment, std::string& error);
// Each assignment in turn; stops at the first that fails.
bool setNamedParameters(HostedPlugin& plugin, const std::vector<std::string>& assignments,
                        std::string& error);
