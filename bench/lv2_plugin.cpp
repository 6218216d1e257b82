/*
 * Hosts an LV2 plug-in through lilv. load builds a State holding the world, the instance, a URID
 * map and one buffer per port; it connects every port, requires exactly two audio inputs and two
 * audio outputs, and activates the instance. run then re-points the four audio ports at the
 * caller's buffers before each call. State owns the instance and the world, so a load that returns
 * early still frees what it made.
 */
#include "bench/lv2_plugin.h"

#include <lilv/lilv.h>
#include <lv2/urid/urid.h>

#include <map>
#include <string>
#include <vector>

namespace {

// The URI map a host must offer: every URI gets the next number.
LV2_URID mapUri(LV2_URID_Map_Handle handle, const char* uri) {
    // A linear search with IDs equal to index + 1, so 0 is never handed out. The first URI gets 1,
    // the same URI asked again gets 1, and a second URI gets 2.
    auto& uris = *static_cast<std::vector<std::string>*>(handle);
    for (std::size_t i = 0; i < uris.size(); ++i) {
        if (uris[i] == uri) {
            return static_cast<LV2_URID>(i + 1);
        }
    }
    uris.emplace_back(uri);
    return static_cast<LV2_URID>(uris.size());
}

} // namespace

struct Lv2Plugin::State {
    LilvWorld* world = nullptr;
    LilvInstance* instance = nullptr;
    std::string name;
    std::vector<std::string> uris;
    // The map's handle points at this State's own `uris`. State lives on the heap behind a
    // unique_ptr, and only that pointer is moved.
    LV2_URID_Map map{&uris, mapUri};
    LV2_Feature mapFeature{LV2_URID__map, &map};
    // One buffer per port index, resized once before any port is connected. connect_port keeps
    // pointers into these vectors, so they must not be resized afterwards.
    std::vector<std::vector<float>> buffers;
    std::vector<int> audioIn;
    std::vector<int> audioOut;
    std::map<std::string, int> controlIn;

    ~State() {
        if (instance) {
            lilv_instance_deactivate(instance);
            lilv_instance_free(instance);
        }
        if (world) {
            lilv_world_free(world);
        }
    }
};

std::unique_ptr<Lv2Plugin> Lv2Plugin::load(const std::string& uri, double sampleRateHz,
                                           int maxBlockFrames, std::string& error,
                                           const std::string& bundle) {
    auto state = std::make_unique<State>();
    state->world = lilv_world_new();
    // An empty bundle means every installed plug-in is discovered.
    if (bundle.empty()) {
        lilv_world_load_all(state->world);
    } else {
        // lilv wants the bundle as a file URI ending in a slash.
        LilvNode* bundleNode = lilv_new_file_uri(state->world, nullptr, (bundle + "/").c_str());
        lilv_world_load_bundle(state->world, bundleNode);
        lilv_node_free(bundleNode);
    }
    LilvNode* uriNode = lilv_new_uri(state->world, uri.c_str());
    const LilvPlugin* plugin =
        lilv_plugins_get_by_uri(lilv_world_get_all_plugins(state->world), uriNode);
    lilv_node_free(uriNode);
    if (!plugin) {
        // Returning here destroys `state`, which frees the world it created.
        error = uri + (bundle.empty() ? " is not installed" : " is not in " + bundle);
        return nullptr;
    }
    LilvNode* name = lilv_plugin_get_name(plugin);
    state->name = lilv_node_as_string(name);
    lilv_node_free(name);

    // The URID map is the only feature offered; the list ends with null.
    const LV2_Feature* features[] = {&state->mapFeature, nullptr};
    state->instance = lilv_plugin_instantiate(plugin, sampleRateHz, features);
    if (!state->instance) {
        error = "cannot instantiate " + uri;
        return nullptr;
    }

    LilvNode* audioClass = lilv_new_uri(state->world, LILV_URI_AUDIO_PORT);
    LilvNode* inputClass = lilv_new_uri(state->world, LILV_URI_INPUT_PORT);
    LilvNode* controlClass = lilv_new_uri(state->world, LILV_URI_CONTROL_PORT);
    const uint32_t count = lilv_plugin_get_num_ports(plugin);
    state->buffers.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        const LilvPort* port = lilv_plugin_get_port_by_index(plugin, i);
        std::vector<float>& buffer = state->buffers[i];
        const bool input = lilv_port_is_a(plugin, port, inputClass);
        if (lilv_port_is_a(plugin, port, audioClass)) {
            (input ? state->audioIn : state->audioOut).push_back(static_cast<int>(i));
        }
        // Audio ports are pointed at the caller's buffers; any other port gets a buffer large
        // enough for a block (atom and CV ports included), controls start at their default.
        buffer.assign(static_cast<std::size_t>(maxBlockFrames) + 64, 0.0f);
        if (input && lilv_port_is_a(plugin, port, controlClass)) {
            state->controlIn[lilv_node_as_string(lilv_port_get_symbol(plugin, port))] =
                static_cast<int>(i);
            LilvNode* defaultValue = nullptr;
            // Only the default is asked for. A control port with no default keeps 0.
            lilv_port_get_range(plugin, port, &defaultValue, nullptr, nullptr);
            if (defaultValue) {
                buffer[0] = lilv_node_as_float(defaultValue);
                lilv_node_free(defaultValue);
            }
        }
        // The audio ports also start on their own buffers, so the instance has a valid pointer
        // before the first run.
        lilv_instance_connect_port(state->instance, i, buffer.data());
    }
    lilv_node_free(audioClass);
    lilv_node_free(inputClass);
    lilv_node_free(controlClass);
    if (state->audioIn.size() != 2 || state->audioOut.size() != 2) {
        error = uri + " is not a stereo plug-in";
        return nullptr;
    }
    // The instance is active from here on; reactivate and run rely on that.
    lilv_instance_activate(state->instance);
    return std::unique_ptr<Lv2Plugin>(new Lv2Plugin(std::move(state)));
}

Lv2Plugin::Lv2Plugin(std::unique_ptr<State> state) : state_(std::move(state)) {}
Lv2Plugin::~Lv2Plugin() = default;

const std::string& Lv2Plugin::name() const {
    return state_->name;
}

bool Lv2Plugin::setControl(const std::string& symbol, float value) {
    const auto found = state_->controlIn.find(symbol);
    if (found == state_->controlIn.end()) {
        return false;
    }
    // Element 0 of the port's buffer is what the plug-in reads. The new value takes effect at the
    // next run.
    state_->buffers[found->second][0] = value;
    return true;
}

void Lv2Plugin::reactivate() {
    lilv_instance_deactivate(state_->instance);
    lilv_instance_activate(state_->instance);
}

void Lv2Plugin::run(const float* left, const float* right, float* outLeft, float* outRight,
                    int frames) {
    LilvInstance* instance = state_->instance;
    // LV2 takes non-const input pointers; the plug-ins only read them.
    lilv_instance_connect_port(instance, state_->audioIn[0], const_cast<float*>(left));
    lilv_instance_connect_port(instance, state_->audioIn[1], const_cast<float*>(right));
    lilv_instance_connect_port(instance, state_->audioOut[0], outLeft);
    lilv_instance_connect_port(instance, state_->audioOut[1], outRight);
    lilv_instance_run(instance, static_cast<uint32_t>(frames));
}
