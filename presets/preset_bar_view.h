// What the file procedures show in the editor's preset bar. The editor implements it; while its
// window is closed each operation does nothing.
#pragma once

#include "presets/factory_programs.h"

// The program menu lists the working program, a separator, then programs 1 to 32: program 0 is
// entry 0 and program r >= 1 is entry r + 1.
constexpr int menuEntryOf(int program) {
    return program == 0 ? 0 : program + 1;
}

// The program an entry stands for; -1 for the separator and entries past the last program.
constexpr int programOfMenuEntry(int entry) {
    return entry == 0 ? 0 : entry > 1 && entry <= kNumPrograms ? entry - 1 : -1;
}

class PresetBarView {
public:
    virtual ~PresetBarView() = default;
    // Sets the text of a program-menu entry (menuEntryOf a program).
    virtual void renameMenuEntry(int entry, const char* name) = 0;
    // Makes the menu's first entry, the working program, current and shows name in the name field.
    virtual void showWorkingProgram(const char* name) = 0;
    // The current program's name was set: the name field and the menu follow.
    virtual void programNameChanged(const char* name) = 0;
};
