// What the editor's controls ask of it beyond value changes: the file operations of the preset
// bar and the program steps.
#pragma once

#include "toolkit/control_listener.h"

class CPresetSystemListener : public toolkit::CControlListener {
public:
    virtual void loadBank() = 0;
    virtual void saveBank() = 0;
    virtual void loadPreset() = 0;
    virtual void savePreset() = 0;
    // The next program (up) or the previous one; the ends stay where they are.
    virtual void stepProgram(bool up) = 0;

protected:
    ~CPresetSystemListener() = default;
};
