// Every change of change_click.h while a tone plays through the built plug-in binary (the Linux
// shared object here, the DLL under Wine in the Windows build), in both sample precisions: none
// may click. The binary offers its parameters only, so a program chosen in the editor and a
// memory slot recalled arrive as the parameter changes the effect makes of them.
#include "host/hosted_plugin.h"
#include "tests/support/change_click.h"

#include <gtest/gtest.h>

namespace {

namespace click = change_click;

template <typename T> void processBlock(AEffect& record, const float* in, float* out, int frames) {
    T input[click::kBlockFrames], left[click::kBlockFrames], right[click::kBlockFrames];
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
        for (const click::Change& change : click::changes()) {
            std::string error;
            const auto plugin =
                HostedPlugin::load(executableDirectory() + AMBERLOW_PLUGIN_FILE, error);
            ASSERT_NE(plugin, nullptr) << error;
            const auto set = [&](const click::Settings& settings) {
                for (const click::Setting& s : settings) {
                    plugin->setParameter(s.parameter, s.value);
                }
            };
            set(change.before);
            plugin->dispatch(effSetSampleRate, 0, 0, nullptr, static_cast<float>(click::kRateHz));
            plugin->dispatch(effSetBlockSize, 0, click::kBlockFrames);
            plugin->dispatch(effMainsChanged, 0, 1);
            AEffect& record = plugin->record();
            const std::vector<float> output = click::play(
                [&](const float* in, float* out, int frames) {
                    doublePrecision ? processBlock<double>(record, in, out, frames)
                                    : processBlock<float>(record, in, out, frames);
                },
                [&] { set(change.after); });
            plugin->dispatch(effMainsChanged, 0, 0);

            const click::Click heard = click::measure(output);
            click::report(doublePrecision ? "double" : "float", change, heard);
            EXPECT_LE(heard.share(), click::kMostClick)
                << change.name << (doublePrecision ? " (double)" : " (float)");
        }
    }
}

} // namespace
