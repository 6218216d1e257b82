// The seam between the LV2 plug-in and its editor's UI.
//
// The UI runs in the host's process and reaches the plug-in instance through the LV2
// instance-access feature: the feature's data is the instance handle, which is the
// amberlow::lv2::Lv2Compressor the plug-in made (plugin/lv2/lv2_compressor.h). From it the UI takes
// the effect (Lv2Compressor::effect()) and opens the effect's own editor on it, exactly as a VST
// host does: the editor object belongs to the effect and reads the program store, the files and
// the memory slots itself.
//
// The editor tells its host of every edit through the effect's host callback (a value through
// setParameterAutomated, a gesture through beginEdit and endEdit, a changed program or name
// through updateDisplay, a new window size through sizeWindow). In the LV2 build that callback is
// the instance's, which turns each of these into a call of the EditListener the UI registered
// with Lv2Compressor::setEditListener(), already translated into port terms: the UI writes the
// value to the host with its write function (so the host records it as automation) and reports
// the gesture through the ui:touch feature where the host offers it. Parameters without a port
// (the spare ones) are not forwarded; they travel with the plug-in's saved state.
//
// The instance remembers what each forwarded value is as a port value, so that when the host
// writes it back to the control port, run() sees its own change and does not apply it again (which
// could round a continuous value by the last bit). Host changes of a port reach the effect in
// run(), and at once through the UI's port events (Lv2Compressor::takePortEvent), whether or not
// the host runs the plug-in; the editor follows them as it follows VST automation.
//
// Threads: the listener is called on the thread that made the edit, which for the editor is the
// UI thread; the UI sets and clears the listener on that thread too, and must clear it before it
// goes away. Nothing is forwarded while no listener is set.
#pragma once

#include <cstdint>

namespace amberlow::lv2 {

class EditListener {
public:
    virtual ~EditListener() = default;

    // A gesture on the control port starts (grabbed) or ends.
    virtual void touch(std::uint32_t port, bool grabbed) = 0;
    // The effect took a new value for the control port: value is the port's value for it.
    virtual void portEdited(std::uint32_t port, float value) = 0;
    // The current program, a program's name or several values changed at once (a program was
    // chosen, a memory slot recalled, a name typed): anything the UI shows of the program store
    // may need refreshing.
    virtual void displayChanged() {}
    // Whether the UI can resize its window when the editor asks (LV2 ui:resize).
    virtual bool canResizeWindow() const { return false; }
    // The editor asks for a window of width × height pixels; true when the UI resized it.
    virtual bool resizeWindow(int /*width*/, int /*height*/) { return false; }
};

} // namespace amberlow::lv2
