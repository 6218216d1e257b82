// The LV2 binary's first entry point: the descriptor of the plug-in, whose functions lead to an
// Lv2Compressor. The editor's UI has the other (ui_entry.cpp).
#include "plugin/lv2/lv2_compressor.h"
#include "plugin/lv2/plugin_uris.h"
#include "presets/settings_store.h"

#include <lv2/core/lv2.h>
#include <lv2/state/state.h>
#include <lv2/urid/urid.h>

#include <cstring>

namespace {

using amberlow::lv2::Lv2Compressor;

Lv2Compressor* instanceOf(LV2_Handle handle) {
    return static_cast<Lv2Compressor*>(handle);
}

const LV2_URID_Map* uridMapIn(const LV2_Feature* const* features) {
    for (; features && *features; ++features) {
        if (std::strcmp((*features)->URI, LV2_URID__map) == 0) {
            return static_cast<const LV2_URID_Map*>((*features)->data);
        }
    }
    return nullptr;
}

LV2_Handle instantiate(const LV2_Descriptor*, double sampleRate, const char*,
                       const LV2_Feature* const* features) {
    // Nothing may escape into the host: an instance that cannot be built is none.
    try {
        return new Lv2Compressor(sampleRate, uridMapIn(features), platformSettingsStore());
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

const void* extensionData(const char* uri) {
    static const LV2_State_Interface stateInterface = {save, restore};
    return std::strcmp(uri, LV2_STATE__interface) == 0 ? &stateInterface : nullptr;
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
