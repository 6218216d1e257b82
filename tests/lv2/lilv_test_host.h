// The LV2 build as a host sees it, through lilv: the bundle from the build folder, the plug-in's
// description, and instances with a buffer for every port.
#pragma once

#include <lilv/lilv.h>
#include <lv2/urid/urid.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace amberlow::lv2 {
class Lv2Compressor;
}

// Every URI gets the next number, and the number gives the URI back.
class UridTable {
public:
    UridTable();
    LV2_URID_Map* map() { return &map_; }
    LV2_URID_Unmap* unmap() { return &unmap_; }
    // The features an instance and lilv's state functions are given: the two above.
    const LV2_Feature* const* features() const { return features_.data(); }

private:
    static LV2_URID mapUri(LV2_URID_Map_Handle handle, const char* uri);
    static const char* unmapUrid(LV2_URID_Unmap_Handle handle, LV2_URID urid);

    std::vector<std::string> uris_;
    LV2_URID_Map map_{this, mapUri};
    LV2_URID_Unmap unmap_{this, unmapUrid};
    LV2_Feature mapFeature_{LV2_URID__map, &map_};
    LV2_Feature unmapFeature_{LV2_URID__unmap, &unmap_};
    std::array<const LV2_Feature*, 3> features_{&mapFeature_, &unmapFeature_, nullptr};
};

// A lilv world that knows the bundle built beside the tests (LV2_PATH) and nothing else.
class LilvTestWorld {
public:
    LilvTestWorld();
    ~LilvTestWorld();
    LilvTestWorld(const LilvTestWorld&) = delete;
    LilvTestWorld& operator=(const LilvTestWorld&) = delete;

    LilvWorld* world() { return world_; }
    // Our plug-in, or null when the bundle was not found.
    const LilvPlugin* plugin() const { return plugin_; }
    // A node for a URI, freed with the world.
    const LilvNode* node(const std::string& uri);
    UridTable& urids() { return urids_; }

private:
    LilvWorld* world_;
    const LilvPlugin* plugin_ = nullptr;
    std::vector<LilvNode*> nodes_;
    UridTable urids_;
};

// One instance of the plug-in, each control input at its default and every port connected to a
// buffer of its own; activated while it lives. Given the world's features and, where named, one
// more; instance() is null when the plug-in made none.
class LilvTestInstance {
public:
    static constexpr std::size_t kMaxFrames = 1 << 16;

    explicit LilvTestInstance(LilvTestWorld& world, double sampleRateHz = 44100.0,
                              const LV2_Feature* extraFeature = nullptr);
    ~LilvTestInstance();
    LilvTestInstance(const LilvTestInstance&) = delete;
    LilvTestInstance& operator=(const LilvTestInstance&) = delete;

    LilvInstance* instance() { return instance_; }
    // The instance as the editor's UI reaches it through instance-access.
    amberlow::lv2::Lv2Compressor& compressor();

    float& control(std::uint32_t port) { return controls_[port]; }
    // Points the audio ports at other buffers (the same ones for in-place processing).
    void connectAudio(float* inLeft, float* inRight, float* outLeft, float* outRight);
    void run(std::uint32_t frames);

private:
    static std::vector<const LV2_Feature*> featuresWith(LilvTestWorld& world,
                                                        const LV2_Feature* extraFeature);

    LilvTestWorld& world_;
    std::vector<const LV2_Feature*> features_;
    LilvInstance* instance_;
    std::vector<float> controls_;
    std::array<std::vector<float>, 4> audio_;
};
