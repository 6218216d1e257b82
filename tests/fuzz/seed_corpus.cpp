// Writes the fuzz targets' first inputs, made by the plug-in itself: the factory bank and every
// factory program as a preset file, the settings files a session leaves behind, states the LV2
// plug-in saves, and a short session of host calls and of editor input.
//   amberlow_fuzz_seeds FOLDER    (one folder per target inside)
#include "editor_script.h"
#include "fuzz_host.h"
#include "lv2_state_properties.h"
#include "memory_settings_store.h"
#include "plugin/auto_comp.h"
#include "plugin/lv2/lv2_compressor.h"
#include "plugin/lv2/plugin_uris.h"
#include "presets/editor_size_preference.h"
#include "presets/platform/posix/file_settings_store.h"
#include "presets/preset_format.h"
#include "presets/program_records.h"
#include "temporary_directory.h"
#include "vst_script.h"

#include <lv2/atom/atom.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace amberlow;
using namespace amberlow::fuzz;
using Bytes = std::vector<std::uint8_t>;

// Creates the folder and any parents; a file of the same name is overwritten.
void writeSeed(const fs::path& folder, const std::string& name, const Bytes& bytes) {
    fs::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// The whole file as bytes; a file that cannot be opened yields no bytes.
Bytes fileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The fields of a script, as the targets' byte streams read them.
class Script {
public:
    // Appends the value's bytes in memory order, so on a little-endian machine
    // put<std::uint16_t>(512) adds 0x00, then 0x02.
    template <typename T> Script& put(T value) {
        const auto* raw = reinterpret_cast<const std::uint8_t*>(&value);
        bytes.insert(bytes.end(), raw, raw + sizeof(T));
        return *this;
    }
    // Every step kind is written as a single byte.
    Script& step(auto kind) { return put(static_cast<std::uint8_t>(kind)); }
    // Always exactly size bytes, cut short or padded with zeros: text("Seed", 4) carries no
    // terminator, text("", 25) is 25 zeros.
    Script& text(std::string_view text, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) {
            put(static_cast<char>(i < text.size() ? text[i] : '\0'));
        }
        return *this;
    }

    Bytes bytes;
};

// The factory bank as one bank file, and each factory program as its own preset file.
void writePresetSeeds(const fs::path& folder) {
    MemorySettingsStore settings;
    const EffectHandle effect = makeEffect(settings);
    const auto& programs = static_cast<const CPresetSystemEffect&>(*effect);
    writeSeed(folder, "factory.tvb", encodeBank(bankRecordsOf(programs)));
    for (int r = 0; r < kNumPrograms; ++r) {
        writeSeed(folder, "program-" + std::to_string(r) + ".tvp",
                  encodePreset(fileRecordOf(programs.program(r))));
    }
}

// Goes through a real FileSettingsStore in a scratch folder, so the seed holds the files in the
// store's own form; the inner block ends the effect before the files are read.
void writeSettingsSeeds(const fs::path& folder) {
    const TemporaryDirectory scratch;
    FileSettingsStore store(scratch.path());
    {
        const EffectHandle handle = makeEffect(store);
        auto& effect = static_cast<CPresetSystemEffect&>(*handle);
        effect.storeMemoA();
        effect.selectProgram(7);
        effect.storeMemoB();
        EditorSizePreference(store).write(150);
    }
    // The three files joined in the order the settings target splits them, each followed by a zero
    // byte; a file that is absent contributes only its zero.
    Bytes joined;
    for (std::string_view key : {kMemoAKey, kMemoBKey, kPreferencesKey}) {
        const Bytes text = fileBytes(scratch.path() / key);
        joined.insert(joined.end(), text.begin(), text.end());
        joined.push_back(0);
    }
    writeSeed(folder, "session", joined);
}

void writeLv2Seeds(const fs::path& folder) {
    UridMap map;
    MemorySettingsStore settings;
    lv2::Lv2Compressor instance(48000.0, {&map.feature(), nullptr}, settings);
    StateProperties state;
    instance.save(storeProperty, &state);
    writeSeed(folder, "factory", encodeStateProperties(state, map));

    // A second state after a program change and a rename; the list is cleared first so it holds
    // only this save.
    instance.effect().selectProgram(12);
    instance.effect().setProgramName("Fuzz Seed");
    state.clear();
    instance.save(storeProperty, &state);
    writeSeed(folder, "program-12", encodeStateProperties(state, map));

    // A factory preset's state: its name only.
    const std::string name = "Glue Things Together";
    // The value includes the terminating zero: 20 characters give 21 bytes.
    const StateProperties preset = {{map.map(lv2::kStateProgramNameKey), map.map(LV2_ATOM__String),
                                     Bytes(name.c_str(), name.c_str() + name.size() + 1)}};
    writeSeed(folder, "preset-name", encodeStateProperties(preset, map));
}

// The opcode goes as one byte, then the index, value and opt in the widths the dispatcher target
// reads them: VstInt32, int64 and float.
Script& dispatch(Script& script, VstInt32 opcode, VstInt32 index = 0, std::int64_t value = 0,
                 float opt = 0.0f) {
    return script.step(VstStep::Dispatch).put<std::uint8_t>(opcode).put(index).put(value).put(opt);
}

Script& playTone(Script& script, VstStep precision, std::uint16_t frames) {
    // Not in place; a tone at 0 dB; no special values.
    return script.step(precision)
        .put<std::uint8_t>(0)
        .put(frames)
        .put<std::uint8_t>(2)
        .put<std::uint8_t>(120)
        .put<std::uint8_t>(9)
        .put<std::uint32_t>(1)
        .put<std::uint8_t>(0);
}

// The host's usual order: open, set the rate and block size, switch on, play, change a parameter
// and the program, ask for texts, then switch off.
void writeDispatcherSeeds(const fs::path& folder) {
    Script script;
    dispatch(script, effOpen);
    dispatch(script, effSetSampleRate, 0, 0, 48000.0f);
    dispatch(script, effSetBlockSize, 0, 512);
    dispatch(script, effMainsChanged, 0, 1);
    playTone(script, VstStep::ProcessFloat, 512);
    // The index as an int8, as the target takes it, then a byte and a float for the control value.
    script.step(VstStep::SetParameter).put<std::int8_t>(kRatio).put<std::uint8_t>(0).put(0.7f);
    dispatch(script, effSetProgram, 0, 3);
    playTone(script, VstStep::ProcessDouble, 300);
    // Each text call is followed by the bytes the target copies into that call's buffer: a label's
    // length here, a program name's length plus one below.
    dispatch(script, effGetParamDisplay, kTime).text("", kVstMaxLabelLen);
    // The 7 is the length the target's text reader chooses; the seven bytes carry no zero, and the
    // target adds one.
    dispatch(script, effCanDo).put<std::uint8_t>(7).text("1in2out", 7);
    dispatch(script, effSetProgramName).text("Seed Program", kVstMaxProgNameLen + 1);
    dispatch(script, effGetProgramName).text("", kVstMaxProgNameLen + 1);
    dispatch(script, effMainsChanged, 0, 0);
    writeSeed(folder, "session", script.bytes);
}

// Each move drags by (0, -10), upward by ten per move.
Script& pressAt(Script& script, std::uint16_t h, std::uint16_t v, std::uint8_t moves) {
    script.step(EditorStep::Press).put(h).put(v).put<std::uint8_t>(1).put(moves);
    for (std::uint8_t i = 0; i < moves; ++i) {
        script.put<std::int8_t>(0).put<std::int8_t>(-10);
    }
    return script;
}

// The editor steps use the same Script writer; only the step kinds and their fields differ.
void writeEditorSeeds(const fs::path& folder) {
    Script script;
    script.step(EditorStep::OpenOrClose).put<std::uint8_t>(0).put<std::uint8_t>(0);
    // The time knob dragged, the name field typed into, the program menu, a wheel notch.
    pressAt(script, 85, 200, 3);
    pressAt(script, 194, 292, 0);
    script.step(EditorStep::Type).put<std::uint8_t>(4).text("Seed", 4).put<std::uint8_t>(0);
    script.step(EditorStep::ScriptMenu)
        .put<std::uint8_t>(0)
        .put<std::uint8_t>(5)
        .put<std::uint8_t>(0);
    pressAt(script, 235, 292, 0);
    script.step(EditorStep::Wheel)
        .put<std::uint16_t>(85)
        .put<std::uint16_t>(200)
        .put<std::int8_t>(4);
    script.step(EditorStep::Idle).put<std::uint8_t>(50);
    script.step(EditorStep::HostProgram).put<std::uint8_t>(5);
    script.step(EditorStep::OpenOrClose);
    writeSeed(folder, "session", script.bytes);
}

} // namespace

// Wrong argument count exits with 2; each target gets a subfolder under the name the replay tests
// look up.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: amberlow_fuzz_seeds FOLDER\n");
        return 2;
    }
    const fs::path folder = argv[1];
    writePresetSeeds(folder / "preset_files");
    writeSettingsSeeds(folder / "settings_store");
    writeLv2Seeds(folder / "lv2_state");
    writeDispatcherSeeds(folder / "vst_dispatcher");
    writeEditorSeeds(folder / "editor_events");
    return 0;
}
