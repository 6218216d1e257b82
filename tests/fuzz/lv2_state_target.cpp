/*
 * Restores an LV2 compressor from fuzzed state properties and checks what follows. It saves the
 * untouched instance, restores, checks program names and parameter values, and, when the restore
 * is refused, that a new save matches the first. The state then saved must restore into a second
 * instance and save back identical, and a block of a tone must finally play finite. Both instances
 * share one UridMap and one settings store, so URIDs in saved lists mean the same to each.
 */
#include "fuzz_check.h"
#include "fuzz_targets.h"
#include "lv2_state_properties.h"
#include "memory_settings_store.h"
#include "plugin/auto_comp.h"
#include "plugin/lv2/lv2_compressor.h"

#include <array>
#include <cmath>
#include <cstring>

namespace amberlow::fuzz {

namespace {

constexpr double kRateHz = 48000.0;
constexpr std::uint32_t kFrames = 256;

// Fails the run unless save reports success; the properties come back in the order the plug-in
// stored them.
StateProperties saved(const lv2::Lv2Compressor& instance) {
    StateProperties properties;
    require(instance.save(storeProperty, &properties) == LV2_STATE_SUCCESS, "the state saves");
    return properties;
}

// Both ranges go to std::equal, so lists of different length are unequal; order counts.
bool sameProperties(const StateProperties& a, const StateProperties& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const StateProperty& x, const StateProperty& y) {
                          return x.key == y.key && x.type == y.type && x.bytes == y.bytes;
                      });
}

void requireValidEffect(AutoComp& effect) {
    for (int r = 0; r < kNumPrograms; ++r) {
        require(std::strlen(effect.program(r).name()) <= CProgram::kMaxNameLength,
                "a program name is at most 24 bytes");
    }
    for (int i = 0; i < kNumParams; ++i) {
        const float value = effect.getParameter(i);
        require(value >= 0.0f && value <= 1.0f, "a parameter lies in [0, 1]");
    }
}

// Runs a block of a tone through the instance, as the host does after restoring.
void play(lv2::Lv2Compressor& instance) {
    // Four buffers for the ports from kInputLeft on: buffers 0 and 1 carry the tone, buffers 2 and
    // 3 are read back as output.
    std::array<std::array<float, kFrames>, 4> audio{};
    for (std::uint32_t i = 0; i < kFrames; ++i) {
        // Amplitude 0.5 at 0.05 radians per frame, a period of about 126 frames.
        audio[0][i] = audio[1][i] = 0.5f * static_cast<float>(std::sin(0.05 * i));
    }
    for (std::uint32_t port = 0; port < audio.size(); ++port) {
        instance.connectPort(lv2::kInputLeft + port, audio[port].data());
    }
    instance.activate();
    instance.run(kFrames);
    instance.deactivate();
    for (std::uint32_t i = 0; i < kFrames; ++i) {
        require(std::isfinite(audio[2][i]) && std::isfinite(audio[3][i]),
                "a restored state plays finite output");
    }
}

} // namespace

void runLv2State(Input input) {
    FuzzBytes bytes(input);
    UridMap map;
    const StateProperties properties = takeStateProperties(bytes, map);
    MemorySettingsStore settings;
    lv2::Lv2Compressor instance(kRateHz, {&map.feature(), nullptr}, settings);

    const StateProperties before = saved(instance);
    // The handle type is non-const; retrieveProperty only reads the list.
    const LV2_State_Status status =
        instance.restore(retrieveProperty, const_cast<StateProperties*>(&properties));
    requireValidEffect(instance.effect());
    const StateProperties after = saved(instance);
    // Only a refused restore must leave the state as it was; an accepted one may change it.
    if (status != LV2_STATE_SUCCESS) {
        require(sameProperties(after, before), "a refused state changes nothing");
    }

    // What is saved restores to itself.
    lv2::Lv2Compressor copy(kRateHz, {&map.feature(), nullptr}, settings);
    require(copy.restore(retrieveProperty, const_cast<StateProperties*>(&after)) ==
                LV2_STATE_SUCCESS,
            "a saved state restores");
    require(sameProperties(saved(copy), after), "a saved state restores as it was");
    play(instance);
}

} // namespace amberlow::fuzz
