// One instance of the LV2 plug-in: the same effect object as the VST build (AutoComp), hosted by
// the LV2 interface. The instance plays the VST host towards the effect: it sets the rate,
// switches the effect on and off, runs processReplacing on the host's buffers, and moves control
// port values into the effect's parameters when the host changes them. Everything the effect does
// to the sound is its own code, so the two builds give the same output bits for the same input and
// settings.
//
// The editor's UI reaches this object through the instance-access feature; see
// plugin/lv2/edit_listener.h for the seam it uses.
//
// Threads, as LV2 defines them: run() is the audio thread and allocates, locks and calls the
// system for nothing; activate(), deactivate() and restore() never run beside it; save(), the
// UI's calls and the inline display's rendering (the host's GUI thread) may. Port values and the
// values the effect shows are exchanged through atomics.
#pragma once

#include "plugin/lv2/edit_listener.h"
#include "plugin/lv2/gain_reduction_history.h"
#include "plugin/lv2/inline_display.h"
#include "plugin/lv2/port_table.h"
#include "plugin/lv2/program_state.h"
#include "plugin/vst_abi.h"

#include <lv2/core/lv2.h>

#include <array>
#include <atomic>
#include <memory>
#include <optional>

class AutoComp;
class SettingsStore;

namespace amberlow::lv2 {

class Lv2Compressor {
public:
    // What the host offers the instance; the features it does not offer are null.
    struct HostFeatures {
        // Without it the instance processes, but has no state to save or restore.
        const LV2_URID_Map* map = nullptr;
        // Without it the inline display is never asked for.
        const InlineDisplayQueueDraw* queueDraw = nullptr;
    };

    // The rate must be one the engine supports (isSupportedSampleRate).
    Lv2Compressor(double sampleRateHz, const HostFeatures& host, SettingsStore& settings);
    ~Lv2Compressor();
    Lv2Compressor(const Lv2Compressor&) = delete;
    Lv2Compressor& operator=(const Lv2Compressor&) = delete;

    // Ports outside the table are ignored.
    void connectPort(std::uint32_t port, void* data);
    void activate();
    void deactivate();
    // Takes the host's changes of the control ports, processes frames (any number, 0 included)
    // and reports the gain reduction, asking the host to redraw the inline display as it moves.
    void run(std::uint32_t frames);
    // The host's word on a control port's value from its UI thread (a port event): the effect
    // takes it at once, so that the editor shows it whether or not the host runs the plug-in; the
    // sound follows from the next run, as ever. The host's port holding the same value later
    // changes nothing more.
    void takePortEvent(const Port& port, float value);

    // The inline display's picture, on the host's GUI thread.
    InlineDisplayImage* renderInlineDisplay(std::uint32_t maxWidth, std::uint32_t maxHeight) {
        return inlineDisplay_.render(maxWidth, maxHeight);
    }

    LV2_State_Status save(LV2_State_Store_Function store, LV2_State_Handle handle) const;
    LV2_State_Status restore(LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle);

    // The seam for the editor's UI (instance-access): the effect to open the editor on, and the
    // listener that hears the editor's edits in port terms. Null clears it.
    AutoComp& effect() { return *effect_; }
    void setEditListener(EditListener* listener) { listener_.store(listener); }

private:
    static VstIntPtr hostCallback(AEffect* record, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                                  void* ptr, float opt);
    VstIntPtr answerEffect(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt);
    // The effect took value for a parameter: remembers it as a port value and tells the UI.
    void forwardEdit(VstInt32 parameter, float value);
    // Brings every control port's "what the effect shows" up to the effect's current values.
    void noteEffectValues();
    void applyPortChanges();
    // The effect runs with port value `value` of port from now on.
    void applyPortValue(const Port& port, float value);

    std::unique_ptr<AutoComp> effect_;
    std::optional<ProgramState> state_;
    std::array<void*, kNumPorts> ports_{};
    // Per control port: the last value the host's port held (as bits, so that a NaN compares
    // equal to itself), and the port value of what the effect runs with now.
    std::array<std::uint32_t, kNumPorts> lastPortBits_{};
    std::array<std::atomic<float>, kNumPorts> effectShows_{};
    std::atomic<EditListener*> listener_{nullptr};
    const InlineDisplayQueueDraw* queueDraw_;
    GainReductionHistory history_;
    InlineDisplay inlineDisplay_{history_};
};

} // namespace amberlow::lv2
