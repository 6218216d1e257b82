// Every change of change_click.h while a tone plays through the built plug-in binary (the Linux
// shared object here, the DLL under Wine in the Windows build), in both sample precisions: none
// may click. The binary offers its parameters only, so a program chosen in the editor and a
// memory slot recalled arrive as the parameter changes the effect makes of them.
#include "host/hosted_plugin.h"
#include "tests/support/change_click.h"

#include <gtest/gtest.h>

namespace {

using namespace change_click;

template <typename T> void processBlock(AEffect& record, const float* in, float* out, int frames) {
    T input[kBlockFrames], left[kBlockFrames], right[kBlockFrames];
    std::copy_n(in, frames, input);
    T* inputs[2] = {input, input};
    T* outputs[2] = {left, right};
    if constexpr (sizeof(T) == sizeof(float)) {
        record.processReplacing(&record, inputs, outputs, frames);
    } else {
        record.processDoubleReplacing(&record, inputs, outputs, frames);
    }
    std::copy_n(left, frames, out);
}

TEST(ChangeClick, NoChangeClicksThroughTheBinary) {
    for (const bool doublePrecision : {false, true}) {
        for (const Change& change : changes()) {
            std::string error;
            const auto plugin =
                HostedPlugin::load(executableDirectory() + AMBERLOW_PLUGIN_FILE, error);
            ASSERT_NE(plugin, nullptr) << error;
            const auto set = [&](const Settings& settings) {
                for (const Setting& s : settings) {
                    plugin->setParameter(s.parameter, s.value);
                }
            };
            set(change.before);
            plugin->dispatch(effSetSampleRate, 0, 0, nullptr, static_cast<float>(kRateHz));
            plugin->dispatch(effSetBlockSize, 0, kBlockFrames);
            plugin->dispatch(effMainsChanged, 0, 1);
            AEffect& record = plugin->record();
            const std::vector<float> output = play(
                [&](const float* in, float* out, int frames) {
                    doublePrecision ? processBlock<double>(record, in, out, frames)
                                    : processBlock<float>(record, in, out, frames);
                },
                [&] { set(change.after); });
            plugin->dispatch(effMainsChanged, 0, 0);

            const Click click = measure(output);
            report(doublePrecision ? "double" : "float", change, click);
            EXPECT_LE(click.share(), kMostClick)
                << change.name << (doublePrecision ? " (double)" : " (float)");
        }
    }
}

} // namespace
