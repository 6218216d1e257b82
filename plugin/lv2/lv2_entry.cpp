// The LV2 binary's first entry point: the descriptor of the plug-in, whose functions lead to an
// Lv2Compressor. The editor's UI has the other (ui_entry.cpp).
#include "plugin/lv2/feature_data.h"
#include "plugin/lv2/inline_display_abi.h"
#include "plugin/lv2/lv2_compressor.h"
#include "plugin/lv2/plugin_uris.h"
#include "plugin/supported_sample_rate.h"
#include "presets/settings_store.h"

#include <lv2/core/lv2.h>
#include <lv2/state/state.h>
#include <lv2/urid/urid.h>

#include <cstring>

namespace {

using amberlow::lv2::featureData;
using amberlow::lv2::Lv2Compressor;

Lv2Compressor* instanceOf(LV2_Handle handle) {
    return static_cast<Lv2Compressor*>(handle);
}

LV2_Handle instantiate(const LV2_Descriptor*, double sampleRate, const char*,
                       const LV2_Feature* const* features) {
    // A rate the engine is not designed for would give a sound that is not ours, or none.
    if (!isSupportedSampleRate(sampleRate)) {
        return nullptr;
    }
    Lv2Compressor::HostFeatures host;
    host.map = static_cast<const LV2_URID_Map*>(featureData(features, LV2_URID__map));
    host.queueDraw = static_cast<const amberlow::lv2::InlineDisplayQueueDraw*>(
        featureData(features, amberlow::lv2::kInlineDisplayQueueDrawUri));
    // Nothing may escape into the host: an instance that cannot be built is none.
    try {
        return new Lv2Compressor(sampleRate, host, platformSettingsStore());
    } catch (...) {
        return nullptr;
    }
}

void connectPort(LV2_Handle handle, uint32_t port, void* data) {
    instanceOf(handle)->connectPort(port, data);
}

void activate(LV2_Handle handle) {
    instanceOf(handle)->activate();
}

void run(LV2_Handle handle, uint32_t frames) {
    instanceOf(handle)->run(frames);
}

void deactivate(LV2_Handle handle) {
    instanceOf(handle)->deactivate();
}

void cleanup(LV2_Handle handle) {
    delete instanceOf(handle);
}

// Saving and restoring encode and decode the program bank in memory: a failed allocation is a
// failed save or restore, reported to the host, never an exception thrown into it.
template <typename StateStep> LV2_State_Status reportingFailure(StateStep step) {
    try {
        return step();
    } catch (...) {
        return LV2_STATE_ERR_UNKNOWN;
    }
}

LV2_State_Status save(LV2_Handle handle, LV2_State_Store_Function store, LV2_State_Handle state,
                      uint32_t, const LV2_Feature* const*) {
    return reportingFailure([&] { return instanceOf(handle)->save(store, state); });
}

LV2_State_Status restore(LV2_Handle handle, LV2_State_Retrieve_Function retrieve,
                         LV2_State_Handle state, uint32_t, const LV2_Feature* const*) {
    return reportingFailure([&] { return instanceOf(handle)->restore(retrieve, state); });
}

// The pixels are allocated at the first picture: a failed allocation is no picture.
amberlow::lv2::InlineDisplayImage* renderInlineDisplay(LV2_Handle handle, uint32_t maxWidth,
                                                       uint32_t maxHeight) {
    try {
        return instanceOf(handle)->renderInlineDisplay(maxWidth, maxHeight);
    } catch (...) {
        return nullptr;
    }
}

const void* extensionData(const char* uri) {
    static const LV2_State_Interface stateInterface = {save, restore};
    static const amberlow::lv2::InlineDisplayInterface inlineDisplay = {renderInlineDisplay};
    if (std::strcmp(uri, LV2_STATE__interface) == 0) {
        return &stateInterface;
    }
    if (std::strcmp(uri, amberlow::lv2::kInlineDisplayInterfaceUri) == 0) {
        return &inlineDisplay;
    }
    return nullptr;
}

const LV2_Descriptor kDescriptor = {
    amberlow::lv2::kPluginUri,
    instantiate,
    connectPort,
    activate,
    run,
    deactivate,
    cleanup,
    extensionData,
};

} // namespace

extern "C" __attribute__((visibility("default"))) const LV2_Descriptor*
lv2_descriptor(uint32_t index) {
    return index == 0 ? &kDescriptor : nullptr;
}
