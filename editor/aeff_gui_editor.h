// The editor bound to the toolkit: a frame in the host's window while it is open, the window
// rectangle the host asks for, keys and wheel passed to the frame, edit gestures relayed to the
// host, and the throttled idle pass that keeps window and host alive while a control tracks the
// mouse.
//
// Threads: the host's user-interface thread only, except what derived editors say otherwise.
#pragma once

#include "plugin/aeff_editor.h"
#include "toolkit/frame_editor.h"
#include "toolkit/zoom.h"

#include <cstdint>

class AudioEffectX;

namespace toolkit {
class CFrame;
}

class AEffGUIEditor : public AEffEditor, public toolkit::FrameEditor {
public:
    explicit AEffGUIEditor(AudioEffectX* effect);
    ~AEffGUIEditor() override;

    // The window's size: the editor's own (rect_) at its zoom.
    bool getRect(ERect** rect) override;
    // Open means: a frame exists.
    bool isOpen() const override;
    void idle() override;
    bool onKeyDown(VstKeyCode& key) override;
    bool onKeyUp(VstKeyCode& key) override;
    bool onWheel(float distance) override;
    bool setKnobMode(int mode) override;
    bool writeSnapshot(const SnapshotRequest& request) override;

    // Gestures reach the host only for the effect's parameters; other controls' tags are no
    // parameter indices.
    void beginEdit(std::int32_t index) override;
    void endEdit(std::int32_t index) override;
    // At most one full pass (redraw, pending paints, host idle) per 50 ms; an earlier call only
    // pauses 4 ms, so that a tracking loop neither spins nor floods the host.
    void doIdleStuff() override;
    std::int32_t getKnobMode() const override;
    bool canHostSizeWindow() override;
    bool sizeWindow(std::int32_t width, std::int32_t height) override;

    toolkit::CFrame* getFrame() const { return frame_; }

    // Shared by every editor of the process; read by the toolkit's plain knob.
    static std::int32_t knobMode;

protected:
    // Ends the frame, now or, when the host closes the editor from inside one of the frame's
    // handlers, as soon as that handler returns.
    void destroyFrame();
    // Whether the idle pass runs from inside a control's tracking loop (doIdleStuff).
    bool inTrackingLoop() const { return inTrackingLoop_; }
    // While the editor closes, it runs inside the host's own close and calls the host for
    // nothing but the end of an edit still open: no idle pass runs then.
    bool isClosing() const { return closing_; }
    void setClosing(bool closing) { closing_ = closing; }
    // The effect itself is ending (effClose): the host hears nothing more at all, not even the
    // end of an edit still open, since it is taking the whole plug-in away.
    void setEffectEnding() { effectEnding_ = true; }

    // The editor's own size, in the coordinates its views are laid out in.
    ERect rect_{};
    toolkit::Zoom zoom_;
    toolkit::CFrame* frame_ = nullptr;

private:
    AudioEffectX* effectX_;
    std::uint32_t lastTicks_;
    ERect windowRect_{};
    bool inIdleStuff_ = false;
    bool inTrackingLoop_ = false;
    bool closing_ = false;
    bool effectEnding_ = false;
};
