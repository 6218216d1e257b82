// The plug-in's LV2 user interface: the effect's own editor, the one the VST build shows, opened
// inside the host's window.
//
// The host's port events are its word on the ports: a control's value moves the effect at once
// (the editor shows it whether or not the host runs the plug-in; the sound follows at the next
// run), and the gain-reduction port's value moves the needle, in every host. With
// instance-access the UI opens the editor of the instance's own effect, so the program store,
// the files, the memory slots and the program's name act on what the host runs. Without it (a
// host that runs UIs apart from the plug-in) the UI makes an effect of its own that processes
// nothing: the five controls and the meter work as ever through the port events and writes, and
// the preset bar, which would act on nothing the host keeps, is shown disabled.
//
// Either way the editor's edits reach the host through the instance's EditListener seam
// (plugin/lv2/edit_listener.h): values as port writes, gestures through ui:touch, and a size the
// user chooses on the panel through ui:resize. The host holds a window of the UI's own (a holder
// inside its ui:parent) as the widget, so that the editor may make its window anew at another
// size while the widget stays.
//
// Threads: the host's UI thread only. The host ends the UI before the plug-in instance.
#pragma once

#include "plugin/lv2/edit_listener.h"
#include "toolkit/platform/holder_window.h"

#include <lv2/ui/ui.h>

#include <cstdint>
#include <memory>

class ADEditor;
class AutoComp;

namespace amberlow::lv2 {

class Lv2Compressor;

class EditorUi final : private EditListener {
public:
    // What the host offers the UI; the features it does not offer are null.
    struct HostServices {
        LV2UI_Write_Function write = nullptr;
        LV2UI_Controller controller = nullptr;
        const LV2UI_Touch* touch = nullptr;
        const LV2UI_Resize* resize = nullptr;
    };

    // Opens the editor inside parent, on the instance's effect (instance-access) or, for a null
    // instance, on an effect of the UI's own. Null when the editor cannot open there.
    static std::unique_ptr<EditorUi> open(toolkit::platform::NativeWindow parent,
                                          Lv2Compressor* instance, const HostServices& host);
    // Closes the editor (an edit still open ends first, and the host hears of it) and leaves the
    // instance with no listener.
    ~EditorUi() override;
    EditorUi(const EditorUi&) = delete;
    EditorUi& operator=(const EditorUi&) = delete;

    // The window the host holds as the UI's widget.
    toolkit::platform::NativeWindow widget() const { return holder_->id(); }
    // Runs the editor's idle pass: its drawing, its meter and the X events queued for it.
    void idle();
    // The host's value of a port: the effect takes a control's, unless the user holds that
    // control; the meter shows the gain reduction's.
    void portEvent(std::uint32_t port, float value);
    // The effect whose editor shows: the instance's, or the UI's own.
    AutoComp& effect();

private:
    EditorUi(Lv2Compressor* instance, const HostServices& host);

    void touch(std::uint32_t port, bool grabbed) override;
    void portEdited(std::uint32_t port, float value) override;
    bool canResizeWindow() const override { return host_.resize != nullptr; }
    bool resizeWindow(int width, int height) override;
    ADEditor& editor();

    HostServices host_;
    // The UI's own effect, without instance-access.
    std::unique_ptr<Lv2Compressor> local_;
    Lv2Compressor* instance_;
    std::unique_ptr<toolkit::platform::HolderWindow> holder_;
    // One bit per port the user holds now (between touch grab and release).
    std::uint32_t heldPorts_ = 0;
    // Whether this UI set the listener and opened the editor: an open that failed early leaves
    // the instance as it found it.
    bool opened_ = false;
};

} // namespace amberlow::lv2
