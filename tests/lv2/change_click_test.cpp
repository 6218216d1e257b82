// Every change of change_click.h while a tone plays through the LV2 build as lilv hosts it: the
// controls through their ports, a program chosen in the effect's editor (its program menu's
// choice, as the window's menu makes it) and a memory slot recalled. None may click.
#include "lilv_test_host.h"

#include "editor/preset_system_editor.h"
#include "plugin/auto_comp.h"
#include "plugin/lv2/lv2_compressor.h"
#include "plugin/lv2/port_table.h"
#include "plugin/lv2/port_values.h"
#include "tests/support/change_click.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace lv2 = amberlow::lv2;
namespace click = change_click;

namespace {

// Sets the ports of the settings that have one (the spare parameters have none); the next run
// takes them.
void setPorts(LilvTestInstance& instance, const click::Settings& settings) {
    for (const click::Setting& s : settings) {
        if (const lv2::Port* port = lv2::portOfParameter(s.parameter)) {
            instance.control(port->index) = lv2::portValueOf(*port, s.value);
        }
    }
}

// Memory slot A holds `settings`, stored by an instance of its own as the user stores it.
void storeSlotA(LilvTestWorld& world, const click::Settings& settings) {
    LilvTestInstance instance(world, click::kRateHz);
    setPorts(instance, settings);
    instance.run(1);
    instance.compressor().effect().storeMemoA();
}

// The tone on both inputs through the instance, with `change()` called at the change's frame; the
// left output.
std::vector<float> playThrough(LilvTestInstance& instance, const std::function<void()>& change) {
    std::vector<float> left(click::kBlockFrames), right(click::kBlockFrames),
        outRight(click::kBlockFrames);
    return click::play(
        [&](const float* in, float* out, int frames) {
            std::copy_n(in, frames, left.data());
            std::copy_n(in, frames, right.data());
            instance.connectAudio(left.data(), right.data(), out, outRight.data());
            instance.run(static_cast<std::uint32_t>(frames));
        },
        change);
}

TEST(ChangeClick, NoChangeClicksThroughTheLv2Build) {
    LilvTestWorld world;
    ASSERT_NE(world.plugin(), nullptr);
    for (const click::Change& change : click::changes()) {
        if (change.way == click::Way::MemorySlot) {
            storeSlotA(world, change.after);
        }
        LilvTestInstance instance(world, click::kRateHz);
        setPorts(instance, change.before);
        AutoComp& effect = instance.compressor().effect();
        const std::vector<float> output = playThrough(instance, [&] {
            switch (change.way) {
            case click::Way::Parameters:
                setPorts(instance, change.after);
                break;
            case click::Way::ProgramMenu: {
                auto* editor = dynamic_cast<CPresetSystemEditor*>(effect.getEditor());
                ASSERT_NE(editor, nullptr);
                editor->chooseProgram(change.program, effect.program(change.program).name());
                break;
            }
            case click::Way::MemorySlot:
                effect.recallMemoA();
                break;
            }
        });
        const click::Click heard = click::measure(output);
        click::report("LV2", change, heard);
        EXPECT_LE(heard.share(), click::kMostClick) << change.name;
    }
}

// The host's bypass, switched off and on again while the heaviest program compresses the tone:
// neither way clicks, and once the fade has ended the bypassed plug-in passes its input exactly,
// also when the host hands it one buffer for input and output.
TEST(ChangeClick, TheEnabledPortBypassesWithoutAClick) {
    LilvTestWorld world;
    ASSERT_NE(world.plugin(), nullptr);
    const click::Settings heaviest = click::programSettings(click::programNamed("Hats Smasher"));
    for (const float enabled : {0.0f, 1.0f}) {
        SCOPED_TRACE(enabled);
        LilvTestInstance instance(world, click::kRateHz);
        setPorts(instance, heaviest);
        instance.control(lv2::kEnabledPort) = 1.0f - enabled;
        const std::vector<float> output =
            playThrough(instance, [&] { instance.control(lv2::kEnabledPort) = enabled; });
        const click::Click heard = click::measure(output);
        click::report(
            "LV2",
            {.name = enabled > 0.0f ? "Enabled on" : "Enabled off", .before = {}, .after = {}},
            heard);
        EXPECT_LE(heard.share(), click::kMostClick);

        // Bypassed again, in place: once the fade has ended, the input exactly.
        instance.control(lv2::kEnabledPort) = 0.0f;
        const std::vector<float> tone = click::tone();
        std::vector<float> l(tone), r(tone);
        for (int from = 0; from < click::kTotalFrames; from += click::kBlockFrames) {
            const int frames = std::min(click::kBlockFrames, click::kTotalFrames - from);
            instance.connectAudio(&l[from], &r[from], &l[from], &r[from]);
            instance.run(static_cast<std::uint32_t>(frames));
        }
        const auto afterFade = static_cast<std::ptrdiff_t>(click::kRateHz / 10);
        EXPECT_TRUE(std::equal(l.begin() + afterFade, l.end(), tone.begin() + afterFade));
        EXPECT_TRUE(std::equal(r.begin() + afterFade, r.end(), tone.begin() + afterFade));
    }
}

} // namespace
