// A preset or bank file as the command-line host reads it, whichever kind of file it is.
#pragma once

#include "presets/preset_format.h"

#include <string>
#include <vector>

struct ProgramFile {
    FileStatus status = FileStatus::InvalidFile;
    bool isBank = false;
    bool namesOnly = false;
    std::vector<FileRecord> records;
};

// The extension says what a file is meant to be, so a damaged one gets the message of its own
// kind; a file with another extension is whichever its kind byte says.
ProgramFile readProgramFile(const std::string& path);
