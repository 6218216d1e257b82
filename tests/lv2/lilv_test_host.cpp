/*
 * Implements the lilv test host. A URID table numbers each URI from 1 in the order it is first
 * seen. A world loads the bundles on lilv's search path, finds the plug-in by kPluginUri and owns
 * every node it hands out until it is freed. An instance puts the table's map and unmap features,
 * plus an optional extra one, into a null-terminated list. It then instantiates, sets each control
 * port to its declared default, connects every port to a buffer and activates. The world must
 * outlive its instances, which hold a reference to it.
 */
#include "lilv_test_host.h"

#include "plugin/lv2/plugin_uris.h"
#include "plugin/lv2/port_values.h"

namespace lv2 = amberlow::lv2;

UridTable::UridTable() = default;

// Linear search, so a URI already seen gets its old number back. A new URI is appended and gets
// the new size, which keeps 0 unused. For example, mapping "a", "b", "a" gives 1, 2, 1.
LV2_URID UridTable::mapUri(LV2_URID_Map_Handle handle, const char* uri) {
    auto& uris = static_cast<UridTable*>(handle)->uris_;
    for (std::size_t i = 0; i < uris.size(); ++i) {
        if (uris[i] == uri) {
            return static_cast<LV2_URID>(i + 1);
        }
    }
    uris.emplace_back(uri);
    return static_cast<LV2_URID>(uris.size());
}

// Inverse of mapUri: URID n is the string at n - 1. Zero, or a number never handed out, gives
// null.
const char* UridTable::unmapUrid(LV2_URID_Unmap_Handle handle, LV2_URID urid) {
    const auto& uris = static_cast<UridTable*>(handle)->uris_;
    return urid >= 1 && urid <= uris.size() ? uris[urid - 1].c_str() : nullptr;
}

// plugin_ stays null when no loaded bundle declares kPluginUri, and callers check for that before
// making an instance.
LilvTestWorld::LilvTestWorld() : world_(lilv_world_new()) {
    lilv_world_load_all(world_);
    plugin_ = lilv_plugins_get_by_uri(lilv_world_get_all_plugins(world_), node(lv2::kPluginUri));
}

// Nodes are freed before the world that made them.
LilvTestWorld::~LilvTestWorld() {
    for (LilvNode* node : nodes_) {
        lilv_node_free(node);
    }
    lilv_world_free(world_);
}

// Each call makes a new node, even for a URI asked for before.
const LilvNode* LilvTestWorld::node(const std::string& uri) {
    nodes_.push_back(lilv_new_uri(world_, uri.c_str()));
    return nodes_.back();
}

// The result ends with null, as lilv_plugin_instantiate expects.
std::vector<const LV2_Feature*> LilvTestInstance::featuresWith(LilvTestWorld& world,
                                                               const LV2_Feature* extraFeature) {
    std::vector<const LV2_Feature*> features;
    for (const LV2_Feature* const* f = world.urids().features(); *f; ++f) {
        features.push_back(*f);
    }
    if (extraFeature) {
        features.push_back(extraFeature);
    }
    features.push_back(nullptr);
    return features;
}

// features_ is declared before instance_, so it is built first and its data() is ready when the
// plug-in is instantiated.
LilvTestInstance::LilvTestInstance(LilvTestWorld& world, double sampleRateHz,
                                   const LV2_Feature* extraFeature)
    : world_(world), features_(featuresWith(world, extraFeature)),
      instance_(lilv_plugin_instantiate(world.plugin(), sampleRateHz, features_.data())),
      controls_(lv2::kNumPorts, 0.0f) {
    // Buffers are sized before the failure check, so each of the four holds kMaxFrames zeros
    // whatever happens.
    for (auto& buffer : audio_) {
        buffer.assign(kMaxFrames, 0.0f);
    }
    if (!instance_) {
        return;
    }
    // Every port, audio ones included, is first connected to its controls_ slot. connectAudio then
    // re-points the four audio ports at their own buffers. A port without a default keeps 0, and
    // the default node lilv returns is freed here.
    for (std::uint32_t port = 0; port < lv2::kNumPorts; ++port) {
        const LilvPort* description = lilv_plugin_get_port_by_index(world.plugin(), port);
        LilvNode* defaultValue = nullptr;
        lilv_port_get_range(world.plugin(), description, &defaultValue, nullptr, nullptr);
        if (defaultValue) {
            controls_[port] = lilv_node_as_float(defaultValue);
            lilv_node_free(defaultValue);
        }
        lilv_instance_connect_port(instance_, port, &controls_[port]);
    }
    connectAudio(audio_[0].data(), audio_[1].data(), audio_[2].data(), audio_[3].data());
    // Activation comes only after every port is connected.
    lilv_instance_activate(instance_);
}

LilvTestInstance::~LilvTestInstance() {
    if (instance_) {
        lilv_instance_deactivate(instance_);
        lilv_instance_free(instance_);
    }
}

// Requires a non-null instance whose handle is an Lv2Compressor.
lv2::Lv2Compressor& LilvTestInstance::compressor() {
    return *static_cast<lv2::Lv2Compressor*>(lilv_instance_get_handle(instance_));
}

void LilvTestInstance::connectAudio(float* inLeft, float* inRight, float* outLeft,
                                    float* outRight) {
    lilv_instance_connect_port(instance_, lv2::kInputLeft, inLeft);
    lilv_instance_connect_port(instance_, lv2::kInputRight, inRight);
    lilv_instance_connect_port(instance_, lv2::kOutputLeft, outLeft);
    lilv_instance_connect_port(instance_, lv2::kOutputRight, outRight);
}

// frames must not exceed the length of the buffers currently connected; the built-in ones hold
// kMaxFrames.
void LilvTestInstance::run(std::uint32_t frames) {
    lilv_instance_run(instance_, frames);
}
