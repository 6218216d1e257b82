// The drum loop through the LV2 build, driven by lilv as a host drives it, against the VST build's
// .so driven by the command-line host's own hosting code at the same settings: the output must be
// the same to the last bit, whatever the host's blocks, also when it processes in place.
#include "lilv_test_host.h"

#include "host/hosted_plugin.h"
#include "host/plugin_setup.h"
#include "host/render.h"
#include "host/test_signal.h"
#include "plugin/lv2/port_values.h"
#include "presets/program_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <limits>

namespace lv2 = amberlow::lv2;

namespace {

constexpr double kRateHz = 44100.0;
constexpr double kSeconds = 4.0;

struct RenderCase {
    const char* name;
    const char* program;
    std::vector<std::string> assignments;
    bool inPlace;
};

// One case per process mode, each with other settings, chosen as a user of `amberlow render`
// would: by program and by displayed value.
const RenderCase kCases[] = {
    {"Off", "Kick", {"Process=Off"}, false},
    {"Clear", "Vox", {"Time=6.5", "Compression=7.25", "Output=4.5", "Ratio=6:1"}, false},
    {"Valve", "Glue Things Together", {}, false},
    {"Valve in place", "Snare Puncher", {"Compression=8.75"}, true},
};

struct Stereo {
    std::vector<float> left;
    std::vector<float> right;
    // The most the meter port reported over the render, in dB.
    float deepestReductionDb = 0.0f;
};

Stereo drumLoop() {
    DrumLoop loop(kRateHz, kSeconds, 2);
    std::vector<double> interleaved(static_cast<std::size_t>(kRateHz * kSeconds) * 2);
    interleaved.resize(static_cast<std::size_t>(loop.fill(interleaved)) * 2);
    Stereo signal;
    for (std::size_t i = 0; i < interleaved.size(); i += 2) {
        signal.left.push_back(static_cast<float>(interleaved[i]));
        signal.right.push_back(static_cast<float>(interleaved[i + 1]));
    }
    return signal;
}

Stereo renderVst(HostedPlugin& plugin) {
    DrumLoop loop(kRateHz, kSeconds, 2);
    Stereo output;
    RenderSettings settings;
    PluginRenderer(plugin, kRateHz, 2, settings)
        .run([&](std::span<double> block) { return loop.fill(block); },
             [&](std::span<const double>, std::span<const double> out) {
                 for (std::size_t i = 0; i < out.size(); i += 2) {
                     output.left.push_back(static_cast<float>(out[i]));
                     output.right.push_back(static_cast<float>(out[i + 1]));
                 }
                 return true;
             });
    return output;
}

// The port values that show what the VST build displays: an enumeration's position by its
// label, otherwise the number.
void setPortsAsDisplayed(LilvTestWorld& world, LilvTestInstance& instance, HostedPlugin& vst) {
    const LilvPlugin* plugin = world.plugin();
    for (const lv2::Port& port : lv2::parameterPorts()) {
        const std::string shown = vst.text(effGetParamDisplay, *port.parameter);
        const LilvPort* description = lilv_plugin_get_port_by_index(plugin, port.index);
        LilvScalePoints* points = lilv_port_get_scale_points(plugin, description);
        float value = std::strtof(shown.c_str(), nullptr);
        LILV_FOREACH(scale_points, p, points) {
            const LilvScalePoint* point = lilv_scale_points_get(points, p);
            if (shown == lilv_node_as_string(lilv_scale_point_get_label(point))) {
                value = lilv_node_as_float(lilv_scale_point_get_value(point));
            }
        }
        lilv_scale_points_free(points);
        instance.control(port.index) = value;
    }
}

// Through the LV2 instance in uneven blocks: none, one frame, odd sizes and a long one.
Stereo renderLv2(LilvTestInstance& instance, const Stereo& input, bool inPlace) {
    Stereo output = inPlace ? input : Stereo{input.left, input.right};
    Stereo source = input;
    const std::size_t frames = input.left.size();
    // The long block is more than the effect is handed at once.
    const std::size_t blocks[] = {0, 1, 700, 333, 0, 100000, 4096};
    std::size_t done = 0;
    for (std::size_t b = 0; done < frames; b = (b + 1) % std::size(blocks)) {
        const std::size_t count = std::min(blocks[b], frames - done);
        float* inLeft = (inPlace ? output : source).left.data() + done;
        float* inRight = (inPlace ? output : source).right.data() + done;
        instance.connectAudio(inLeft, inRight, output.left.data() + done,
                              output.right.data() + done);
        instance.run(static_cast<std::uint32_t>(count));
        output.deepestReductionDb =
            std::max(output.deepestReductionDb, instance.control(lv2::kGainReductionPort));
        done += count;
    }
    return output;
}

std::size_t firstDifference(const std::vector<float>& a, const std::vector<float>& b) {
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (std::bit_cast<std::uint32_t>(a[i]) != std::bit_cast<std::uint32_t>(b[i])) {
            return i;
        }
    }
    return a.size() == b.size() ? a.size() : std::min(a.size(), b.size());
}

} // namespace

TEST(Lv2Render, SameBitsAsTheVstBuild) {
    LilvTestWorld world;
    ASSERT_NE(world.plugin(), nullptr);
    const Stereo input = drumLoop();
    const std::vector<FileRecord> factory = factoryBankRecords();
    for (const RenderCase& c : kCases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto vst = HostedPlugin::load(AMBERLOW_VST_PLUGIN, error);
        ASSERT_NE(vst, nullptr) << error;
        ASSERT_TRUE(loadProgram(*vst, factory, c.program, "factory", error)) << error;
        ASSERT_TRUE(setNamedParameters(*vst, c.assignments, error)) << error;

        LilvTestInstance instance(world, kRateHz);
        ASSERT_NE(instance.instance(), nullptr);
        setPortsAsDisplayed(world, instance, *vst);
        const Stereo lv2Output = renderLv2(instance, input, c.inPlace);
        const Stereo vstOutput = renderVst(*vst);

        ASSERT_EQ(vstOutput.left.size(), input.left.size());
        EXPECT_EQ(firstDifference(lv2Output.left, vstOutput.left), input.left.size());
        EXPECT_EQ(firstDifference(lv2Output.right, vstOutput.right), input.right.size());
        // The meter rests near 0 dB while the compressor is off, and shows the drums' peaks
        // pressed down when it works.
        if (std::string(c.name) == "Off") {
            EXPECT_LT(lv2Output.deepestReductionDb, 1e-6f);
        } else {
            EXPECT_GT(lv2Output.deepestReductionDb, 0.5f);
        }
    }
}

// A rate that is no number, none at all or beyond what the engine is designed for gives no
// instance, rather than output that is not ours or no number.
TEST(Lv2Render, NoInstanceAtARateTheEngineDoesNotSupport) {
    LilvTestWorld world;
    ASSERT_NE(world.plugin(), nullptr);
    for (const double rate : {std::numeric_limits<double>::quiet_NaN(), 0.0, -44100.0, 1e12,
                              std::numeric_limits<double>::infinity(), 8000.0}) {
        EXPECT_EQ(LilvTestInstance(world, rate).instance(), nullptr) << rate;
    }
    for (const double rate : {22050.0, 192000.0}) {
        EXPECT_NE(LilvTestInstance(world, rate).instance(), nullptr) << rate;
    }
}
