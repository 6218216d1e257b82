// The compressor's editor: the panel with its process switch, four film-strip knobs, the
// gain-reduction meter and the about screen, kept in step with the effect.
//
// Threads: the effect tells the editor of parameter changes and of the meter's rest from
// whatever thread changed them. Those calls only record what changed, in atomic flags; idle, on
// the user-interface thread, reads the effect's current values into the controls. Everything
// else runs on the user-interface thread.
#pragma once

#include "editor/controls/size_menu.h"
#include "editor/preset_system_editor.h"
#include "toolkit/platform/window.h"
#include "toolkit/zoom.h"

#include <atomic>
#include <cstdint>
#include <optional>

class AutoComp;
class CAnimKnob3;
class CAbout;
class COldVuMeter2;

namespace toolkit {
class CBitmap;
class CHorizontalSwitch;
} // namespace toolkit

class ADEditor : public CPresetSystemEditor, private SizeMenuListener {
public:
    explicit ADEditor(AutoComp* effect);
    ~ADEditor() override;

    // Closed, the size the next window opens at: the host's last request, else the user's
    // choice, else what suits the screen.
    bool getRect(ERect** rect) override;
    // Opening while open closes the first window; a failed open leaves nothing behind.
    bool open(void* parent) override;
    void close() override;
    void idle() override;
    void setParameter(int index, float value) override;
    void resetMeter() override;
    // The needle shows gain from now on, rather than the engine's meter: the LV2 UI feeds it the
    // gain reduction its host reports. User-interface thread.
    void feedMeter(double gain) { fedMeterGain_ = gain; }
    void valueChanged(toolkit::CDrawContext* context, toolkit::CControl* control) override;
    // Shows the about screen and the meter as asked before the picture is taken.
    bool writeSnapshot(const SnapshotRequest& request) override;
    bool showAtSize(std::int32_t percent) override;

    // The switch position showing the mode the engine runs: Valve left, Clear centre, Off right.
    static float switchValueForMode(int mode);

    // The controls while the window is open; null otherwise.
    toolkit::CHorizontalSwitch* processSwitch() const { return processSwitch_; }
    CAnimKnob3* knobFor(int index) const;
    COldVuMeter2* meter() const { return meter_; }
    CAbout* aboutScreen() const { return aboutScreen_; }

private:
    bool openAt(void* parent, toolkit::Zoom zoom);
    toolkit::Zoom sizeToOpen(toolkit::platform::NativeWindow window);
    // Whether the host resized its window to show the editor at zoom.
    bool askHostForSize(toolkit::Zoom zoom);
    void editorSizeChosen(std::int32_t percent) override;
    // Builds the controls into the new frame; false when one could not be made.
    bool addControls();
    // Applies what other threads recorded since the last pass.
    void applyRecordedChanges();
    // The switch position for the mode the engine runs now.
    float switchValue() const;
    // Where the editor keeps the knob of a parameter; null for parameters without one.
    CAnimKnob3** knobSlot(int index);
    // The needle for a gain: 1 - gain, clamped to [0, 1]; 0 for a gain that is no number.
    static float needleValueFor(double gain);

    AutoComp* comp_;
    toolkit::CBitmap* background_;
    toolkit::CHorizontalSwitch* processSwitch_ = nullptr;
    CAnimKnob3* ratioKnob_ = nullptr;
    CAnimKnob3* outputKnob_ = nullptr;
    CAnimKnob3* compressionKnob_ = nullptr;
    CAnimKnob3* timeKnob_ = nullptr;
    COldVuMeter2* meter_ = nullptr;
    CAbout* aboutScreen_ = nullptr;
    // One bit per parameter index changed since the last idle pass.
    std::atomic<std::uint32_t> changedParameters_{0};
    std::atomic<bool> meterResetPending_{false};
    // What the needle shows when it is fed rather than reading the engine.
    std::optional<double> fedMeterGain_;
    // The size the host asked for (effVendorSpecific), over the user's choice, until the user
    // chooses again.
    std::optional<toolkit::Zoom> askedSize_;
};
