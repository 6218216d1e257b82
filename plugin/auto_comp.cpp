/*
 * Builds the compressor on the preset-system base. The constructor loads the factory programs,
 * applies program 0 through setParameter, settles the engine and attaches the editor. A parameter
 * change passes through the parameter set, which answers the value to keep or nothing, before it
 * is stored and shown; audio goes straight to the engine. Vendor requests read the meter gain,
 * resize the editor or ask it for a snapshot.
 */
#include "plugin/auto_comp.h"

#include "editor/ad_editor.h"
#include "plugin/aeff_editor.h"
#include "plugin/effect_identity.h"
#include "plugin/snapshot_request.h"
#include "plugin/supported_sample_rate.h"
#include "presets/meter_preferences.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kCanDo[] = {
    "offline", "plugAsChannelInsert", "mixDryWet", "1in1out", "1in2out", "2in2out"};
constexpr int kInputPins = 4;
constexpr int kOutputPins = 2;

bool writePin(const char* format, VstInt32 index, VstPinProperties* properties) {
    std::snprintf(properties->label, sizeof(properties->label), format, index + 1);
    properties->flags = kVstPinIsActive | kVstPinIsStereo;
    return true;
}

} // namespace

AutoComp::AutoComp(audioMasterCallback host, SettingsStore& settings)
    : CPresetSystemEffect(host, kNumParams, settings), engine_(parameters_.engineValues()) {
    setNumInputs(2);
    setNumOutputs(2);
    canDoubleReplacing();
    setUniqueID(fourCharCode("TVAM"));

    initFactoryPrograms();
    // No editor is attached yet, so these calls set and store the parameters without sending any
    // editor notices.
    for (int i = 0; i < kNumParams; ++i) {
        setParameter(i, program(0).getParameter(i));
    }
    engine_.settleGains();
    setEditor(std::make_unique<ADEditor>(this));
    // Suspending after the editor exists resets both the engine and the editor's meter.
    suspend();
    MeterPreferences(settings).readAll();
}

AutoComp::~AutoComp() {
    setEditor(nullptr);
}

void AutoComp::suspend() {
    engine_.suspend();
    if (AEffEditor* editor = getEditor()) {
        editor->resetMeter();
    }
}

void AutoComp::resume() {
    CPresetSystemEffect::resume();
    engine_.resume(getSampleRate());
    // Re-selects the current program once the engine runs at the present sample rate.
    setProgram(getProgram());
}

void AutoComp::setSampleRate(float rate) {
    if (!isSupportedSampleRate(rate)) {
        return;
    }
    CPresetSystemEffect::setSampleRate(rate);
    // Only a supported rate reaches the base class, and only then is the initial delay reported as
    // 0.
    setInitialDelay(0);
}

void AutoComp::processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames) {
    engine_.process(inputs, outputs, sampleFrames, isInputConnected(1), isOutputConnected(1));
}

void AutoComp::processDoubleReplacing(double** inputs, double** outputs, VstInt32 sampleFrames) {
    engine_.process(inputs, outputs, sampleFrames, isInputConnected(1), isOutputConnected(1));
}

void AutoComp::setParameter(VstInt32 index, float value) {
    const std::optional<float> stored = parameters_.set(index, value);
    // An empty answer from the parameter set leaves everything unchanged; otherwise the kept
    // value, not the requested one, is stored and sent to the editor.
    if (!stored) {
        return;
    }
    storeParameter(index, *stored);
    if (AEffEditor* editor = getEditor()) {
        editor->setParameter(index, *stored);
    }
}

void AutoComp::getParameterLabel(VstInt32 index, char* text) {
    ParameterSet::label(index, text);
}

void AutoComp::getParameterDisplay(VstInt32 index, char* text) {
    parameters_.display(index, text);
}

void AutoComp::getParameterName(VstInt32 index, char* text) {
    ParameterSet::name(index, text);
}

bool AutoComp::getInputProperties(VstInt32 index, VstPinProperties* properties) {
    // Four input pins and two output pins are described; the labels number them from 1, so index 0
    // is labelled with 1.
    return index >= 0 && index < kInputPins && writePin("Tav Amberlow %1d In", index, properties);
}

bool AutoComp::getOutputProperties(VstInt32 index, VstPinProperties* properties) {
    return index >= 0 && index < kOutputPins && writePin("Tav Amberlow %1d Out", index, properties);
}

bool AutoComp::setSpeakerArrangement(VstSpeakerArrangement* input, VstSpeakerArrangement* output) {
    const int in = input->numChannels;
    const int out = output->numChannels;
    bool useSecondInput = true;
    bool useSecondOutput = true;
    bool accepted = true;
    if (in == 1 && out == 1) {
        useSecondInput = false;
        useSecondOutput = false;
    } else if (in == 1 && out == 2) {
        useSecondInput = false;
    } else if (!(in == 2 && out == 2)) {
        // A refused layout, such as 2 in and 1 out, still tells the engine to use both second pins
        // and answers false; 1 in and 2 out drops only the second input.
        accepted = false;
    }
    engine_.setChannelUse(useSecondInput, useSecondOutput);
    return accepted;
}

bool AutoComp::getEffectName(char* text) {
    std::strcpy(text, amberlow::kEffectName);
    return true;
}

bool AutoComp::getVendorString(char* text) {
    std::strcpy(text, amberlow::kVendor);
    return true;
}

bool AutoComp::getProductString(char* text) {
    std::strcpy(text, amberlow::kProduct);
    return true;
}

VstInt32 AutoComp::canDo(const char* text) {
    for (const char* word : kCanDo) {
        if (std::strcmp(text, word) == 0) {
            return 1;
        }
    }
    return 0;
}

VstIntPtr AutoComp::vendorSpecific(VstInt32 index, VstIntPtr value, void* ptr, float opt) {
    // The meter gain is written as a double through ptr; this request needs no editor.
    if (index == kMeterGainRequest && ptr) {
        *static_cast<double*>(ptr) = engine_.meterGain();
        return 1;
    }
    AEffEditor* editor = getEditor();
    if (index == kEditorSizeRequest && editor) {
        return editor->showAtSize(static_cast<std::int32_t>(value)) ? 1 : 0;
    }
    if (index != kSnapshotRequest || !ptr || !editor) {
        return 0;
    }
    SnapshotRequest request;
    request.path = static_cast<const char*>(ptr);
    // Flag bits in value set request.about and decide whether opt is taken as the meter gain.
    request.about = (value & kSnapshotAbout) != 0;
    if (value & kSnapshotMeterGain) {
        request.meterGain = opt;
    }
    return editor->writeSnapshot(request) ? 1 : 0;
}
