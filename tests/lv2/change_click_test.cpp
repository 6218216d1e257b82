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
        std::vector<float> left(click::kBlockFrames), right(click::kBlockFrames),
            outRight(click::kBlockFrames);
        const std::vector<float> output = click::play(
            [&](const float* in, float* out, int frames) {
                std::copy_n(in, frames, left.data());
                std::copy_n(in, frames, right.data());
                instance.connectAudio(left.data(), right.data(), out, outRight.data());
                instance.run(static_cast<std::uint32_t>(frames));
            },
            [&] {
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

} // namespace
