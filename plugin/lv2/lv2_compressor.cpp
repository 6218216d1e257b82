#include "plugin/lv2/lv2_compressor.h"

#include "plugin/auto_comp.h"
#include "plugin/lv2/port_values.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string_view>

namespace amberlow::lv2 {

namespace {

// What the effect hears when it asks for the host's version: a host of the interface's last
// version, as the command-line host answers.
constexpr VstIntPtr kHostVersion = 2400;
// The effect counts frames in 32-bit integers; longer runs go through in pieces, which gives the
// same output as one pass.
constexpr std::uint32_t kMaxFramesPerCall = 1u << 16;

std::uint32_t bitsOf(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

} // namespace

Lv2Compressor::Lv2Compressor(double sampleRateHz, const HostFeatures& host, SettingsStore& settings)
    : effect_(std::make_unique<AutoComp>(hostCallback, settings)), queueDraw_(host.queueDraw),
      history_(sampleRateHz) {
    effect_->getAeffect()->user = this;
    effect_->setSampleRate(static_cast<float>(sampleRateHz));
    if (host.map) {
        state_.emplace(*host.map);
    }
    noteEffectValues();
    for (const Port& port : parameterPorts()) {
        lastPortBits_[port.index] = bitsOf(effectShows_[port.index].load());
    }
}

Lv2Compressor::~Lv2Compressor() = default;

void Lv2Compressor::connectPort(std::uint32_t port, void* data) {
    if (port < kNumPorts) {
        ports_[port] = data;
    }
}

void Lv2Compressor::activate() {
    effect_->resume();
}

void Lv2Compressor::deactivate() {
    effect_->suspend();
}

void Lv2Compressor::applyPortChanges() {
    for (const Port& port : parameterPorts()) {
        const auto* source = static_cast<const float*>(ports_[port.index]);
        if (!source) {
            continue;
        }
        const float value = *source;
        if (bitsOf(value) == lastPortBits_[port.index]) {
            continue;
        }
        lastPortBits_[port.index] = bitsOf(value);
        applyPortValue(port, value);
    }
}

void Lv2Compressor::takePortEvent(const Port& port, float value) {
    if (port.parameter) {
        applyPortValue(port, value);
    }
}

void Lv2Compressor::applyPortValue(const Port& port, float value) {
    // A value the effect runs with already (its own edit written back by the host, or a port
    // event for a value run() took) is no change: applying it again could round a continuous
    // value by its last bit.
    if (bitsOf(value) == bitsOf(effectShows_[port.index].load(std::memory_order_relaxed))) {
        return;
    }
    effectShows_[port.index].store(value, std::memory_order_relaxed);
    effect_->setParameter(*port.parameter, normalisedValueOf(port, value));
}

void Lv2Compressor::run(std::uint32_t frames) {
    applyPortChanges();
    // Unconnected, or anything but off (a value that is no number included), is enabled.
    const auto* enabled = static_cast<const float*>(ports_[kEnabledPort]);
    effect_->engine().setEnabled(!enabled || !(*enabled <= 0.0f));
    float* inputs[2] = {static_cast<float*>(ports_[kInputLeft]),
                        static_cast<float*>(ports_[kInputRight])};
    float* outputs[2] = {static_cast<float*>(ports_[kOutputLeft]),
                         static_cast<float*>(ports_[kOutputRight])};
    if (inputs[0] && inputs[1] && outputs[0] && outputs[1]) {
        for (std::uint32_t done = 0; done < frames;) {
            const std::uint32_t count = std::min(frames - done, kMaxFramesPerCall);
            float* in[2] = {inputs[0] + done, inputs[1] + done};
            float* out[2] = {outputs[0] + done, outputs[1] + done};
            effect_->processReplacing(in, out, static_cast<VstInt32>(count));
            done += count;
        }
    }
    const float reductionDb = gainReductionDbOf(effect_->engine().meterGain());
    if (auto* meter = static_cast<float*>(ports_[kGainReductionPort])) {
        *meter = reductionDb;
    }
    if (history_.add(frames, reductionDb) && queueDraw_) {
        queueDraw_->queue_draw(queueDraw_->handle);
    }
}

LV2_State_Status Lv2Compressor::save(LV2_State_Store_Function store,
                                     LV2_State_Handle handle) const {
    return state_ ? state_->save(*effect_, store, handle) : LV2_STATE_ERR_NO_FEATURE;
}

LV2_State_Status Lv2Compressor::restore(LV2_State_Retrieve_Function retrieve,
                                        LV2_State_Handle handle) {
    if (!state_) {
        return LV2_STATE_ERR_NO_FEATURE;
    }
    const LV2_State_Status status = state_->restore(*effect_, retrieve, handle);
    noteEffectValues();
    return status;
}

void Lv2Compressor::noteEffectValues() {
    for (const Port& port : parameterPorts()) {
        effectShows_[port.index].store(portValueOf(port, effect_->getParameter(*port.parameter)),
                                       std::memory_order_relaxed);
    }
}

void Lv2Compressor::forwardEdit(VstInt32 parameter, float value) {
    const Port* port = portOfParameter(parameter);
    if (!port) {
        return;
    }
    const float portValue = portValueOf(*port, value);
    effectShows_[port->index].store(portValue, std::memory_order_relaxed);
    if (EditListener* listener = listener_.load()) {
        listener->portEdited(port->index, portValue);
    }
}

VstIntPtr Lv2Compressor::hostCallback(AEffect* record, VstInt32 opcode, VstInt32 index,
                                      VstIntPtr value, void* ptr, float opt) {
    // The effect asks before its record is handed over (while it is built): a plain host answers.
    auto* self = record ? static_cast<Lv2Compressor*>(record->user) : nullptr;
    if (self) {
        return self->answerEffect(opcode, index, value, ptr, opt);
    }
    return opcode == audioMasterVersion ? kHostVersion : 0;
}

VstIntPtr Lv2Compressor::answerEffect(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                      float opt) {
    EditListener* listener = listener_.load();
    const Port* port = portOfParameter(index);
    switch (opcode) {
    case audioMasterVersion:
        return kHostVersion;
    case audioMasterPinConnected:
        // LV2 hosts connect every audio port: 0 answers "connected".
        return 0;
    case audioMasterAutomate:
        forwardEdit(index, opt);
        return 0;
    case audioMasterBeginEdit:
    case audioMasterEndEdit:
        if (listener && port) {
            listener->touch(port->index, opcode == audioMasterBeginEdit);
        }
        return 0;
    case audioMasterUpdateDisplay:
        if (listener) {
            listener->displayChanged();
        }
        return 0;
    case audioMasterCanDo:
        return listener && ptr && std::string_view(static_cast<const char*>(ptr)) == "sizeWindow" &&
                       listener->canResizeWindow()
                   ? 1
                   : 0;
    case audioMasterSizeWindow:
        return listener && listener->resizeWindow(index, static_cast<int>(value)) ? 1 : 0;
    default:
        return 0;
    }
}

} // namespace amberlow::lv2
