// The plug-in's state in a host's session: the 33 programs with their names and the current
// program go out through the state interface and come back exactly; a state that is damaged or
// not ours is refused and changes nothing. Also the seam the editor's UI uses: edits made on the
// effect reach a listener as port values, and the host writing them back changes nothing.
#include "lilv_test_host.h"

#include "plugin/auto_comp.h"
#include "plugin/lv2/lv2_compressor.h"
#include "plugin/lv2/plugin_uris.h"
#include "plugin/lv2/port_values.h"
#include "presets/preset_format.h"
#include "presets/program_records.h"

#include <gtest/gtest.h>

#include <lv2/atom/atom.h>
#include <lv2/state/state.h>

#include <cstdio>
#include <cstdlib>
#include <map>

namespace lv2 = amberlow::lv2;

namespace {

// A state as a host keeps it: values by key, with their types.
struct StoredValue {
    std::vector<unsigned char> bytes;
    LV2_URID type = 0;
};
using StoredState = std::map<LV2_URID, StoredValue>;

LV2_State_Status storeValue(LV2_State_Handle handle, uint32_t key, const void* value, size_t size,
                            uint32_t type, uint32_t) {
    const auto* bytes = static_cast<const unsigned char*>(value);
    (*static_cast<StoredState*>(handle))[key] = {{bytes, bytes + size}, type};
    return LV2_STATE_SUCCESS;
}

const void* retrieveValue(LV2_State_Handle handle, uint32_t key, size_t* size, uint32_t* type,
                          uint32_t* flags) {
    const auto& state = *static_cast<const StoredState*>(handle);
    const auto found = state.find(key);
    if (found == state.end()) {
        return nullptr;
    }
    *size = found->second.bytes.size();
    *type = found->second.type;
    *flags = LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE;
    return found->second.bytes.data();
}

class Lv2State : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(world.plugin(), nullptr) << "LV2_PATH: " << std::getenv("LV2_PATH");
        ASSERT_NE(instance.instance(), nullptr);
    }

    AutoComp& effect() { return instance.compressor().effect(); }

    const LV2_State_Interface& stateInterface() {
        return *static_cast<const LV2_State_Interface*>(
            lilv_instance_get_extension_data(instance.instance(), LV2_STATE__interface));
    }

    StoredState save() {
        StoredState state;
        EXPECT_EQ(stateInterface().save(lilv_instance_get_handle(instance.instance()), storeValue,
                                        &state, LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE,
                                        world.urids().features()),
                  LV2_STATE_SUCCESS);
        return state;
    }

    LV2_State_Status restore(const StoredState& state) {
        return stateInterface().restore(lilv_instance_get_handle(instance.instance()),
                                        retrieveValue, const_cast<StoredState*>(&state), 0,
                                        world.urids().features());
    }

    LV2_URID urid(const char* uri) {
        return world.urids().map()->map(world.urids().map()->handle, uri);
    }

    // A store unlike the factory's: renamed and changed programs, program 12 current.
    void changePrograms() {
        effect().program(5).setName("Lead Vocal, soft");
        effect().program(5).setParameter(kSpare7, 0.25f);
        effect().selectProgram(12);
        effect().setParameter(kTime, 0.537f);
        effect().setCurrentProgramName("Hats, tamed");
    }

    LilvTestWorld world;
    LilvTestInstance instance{world};
};

TEST_F(Lv2State, RoundTripThroughAHostSession) {
    changePrograms();
    const std::vector<FileRecord> saved = bankRecordsOf(effect());

    // As a host saves a session and opens it again in a new instance: through lilv's own state
    // snapshot, written out as Turtle and read back.
    LilvState* state = lilv_state_new_from_instance(
        world.plugin(), instance.instance(), world.urids().map(), nullptr, nullptr, nullptr,
        nullptr, nullptr, nullptr, LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE,
        world.urids().features());
    ASSERT_NE(state, nullptr);
    char* text = lilv_state_to_string(world.world(), world.urids().map(), world.urids().unmap(),
                                      state, "urn:amberlow:session", nullptr);
    lilv_state_free(state);
    ASSERT_NE(text, nullptr);
    LilvState* reopened = lilv_state_new_from_string(world.world(), world.urids().map(), text);
    lilv_free(text);
    ASSERT_NE(reopened, nullptr);

    LilvTestInstance fresh(world);
    lilv_state_restore(reopened, fresh.instance(), nullptr, nullptr, 0, world.urids().features());
    lilv_state_free(reopened);
    AutoComp& restored = fresh.compressor().effect();
    EXPECT_EQ(bankRecordsOf(restored), saved);
    EXPECT_EQ(restored.getCurrentProgramIndex(), 12);
    EXPECT_STREQ(restored.program(0).name(), "Hats, tamed");
    EXPECT_EQ(restored.getParameter(kTime), 0.537f);
    EXPECT_EQ(restored.getParameter(kSpare7), 0.0f);

    // The host then sets the ports it saved; the continuous value the state holds stays exact.
    fresh.control(lv2::kTimePort) = lv2::portValueOf(*lv2::portAt(lv2::kTimePort), 0.537f);
    fresh.run(0);
    EXPECT_EQ(restored.getParameter(kTime), 0.537f);
}

TEST_F(Lv2State, RefusesADamagedOrForeignStateAndChangesNothing) {
    changePrograms();
    const StoredState good = save();
    const LV2_URID version = urid(lv2::kStateVersionKey);
    const LV2_URID bank = urid(lv2::kStateBankKey);
    const LV2_URID program = urid(lv2::kStateProgramKey);
    const LV2_URID intType = urid(LV2_ATOM__Int);
    ASSERT_EQ(good.size(), 3u);
    ASSERT_EQ(good.at(bank).bytes.size(), kBankFileSize);

    const auto withInt = [&](LV2_URID key, std::int32_t number) {
        StoredState state = good;
        state[key].bytes.assign(reinterpret_cast<unsigned char*>(&number),
                                reinterpret_cast<unsigned char*>(&number) + sizeof(number));
        return state;
    };
    const auto withBankBytes = [&](auto change) {
        StoredState state = good;
        change(state[bank].bytes);
        return state;
    };
    const auto without = [&](LV2_URID key) {
        StoredState state = good;
        state.erase(key);
        return state;
    };
    struct Case {
        const char* what;
        StoredState state;
    };
    std::vector<Case> cases = {
        {"a later layout", withInt(version, lv2::kStateVersion + 1)},
        {"no version", without(version)},
        {"no bank", without(bank)},
        {"no current program", without(program)},
        {"a current program past the last", withInt(program, 33)},
        {"a negative current program", withInt(program, -1)},
        {"a short bank", withBankBytes([](auto& bytes) { bytes.pop_back(); })},
        {"a longer bank", withBankBytes([](auto& bytes) { bytes.push_back(0); })},
        {"another plug-in's bank", withBankBytes([](auto& bytes) { bytes[0] = 'X'; })},
        {"a preset's kind byte", withBankBytes([](auto& bytes) { bytes[4] = kPresetKind; })},
    };
    StoredState wrongType = good;
    wrongType[bank].type = intType;
    cases.push_back({"a bank of another type", wrongType});
    StoredState wrongSize = good;
    wrongSize[version].bytes.push_back(0);
    cases.push_back({"a version of another size", wrongSize});

    // Whatever the refused state holds, the store must stay as it was.
    effect().selectProgram(3);
    const std::vector<FileRecord> before = bankRecordsOf(effect());
    const float timeBefore = effect().getParameter(kTime);
    for (const Case& c : cases) {
        EXPECT_NE(restore(c.state), LV2_STATE_SUCCESS) << c.what;
        EXPECT_EQ(bankRecordsOf(effect()), before) << c.what;
        EXPECT_EQ(effect().getCurrentProgramIndex(), 3) << c.what;
        EXPECT_EQ(effect().getParameter(kTime), timeBefore) << c.what;
    }

    // A preset of port values alone (no key of ours) is no state to refuse: nothing changes.
    EXPECT_EQ(restore({}), LV2_STATE_SUCCESS);
    EXPECT_EQ(bankRecordsOf(effect()), before);
    // And the good state still restores.
    EXPECT_EQ(restore(good), LV2_STATE_SUCCESS);
    EXPECT_EQ(effect().getCurrentProgramIndex(), 12);
}

// A factory preset as a host loads it: lilv's state of the preset restored into the instance and
// its port values set. The current program takes the preset's values and its name, which the
// editor shows; a name of another type is refused.
void setPortValue(const char* symbol, void* user, const void* value, uint32_t size, uint32_t) {
    auto* self = static_cast<LilvTestInstance*>(user);
    for (const lv2::Port& port : lv2::ports()) {
        if (size == sizeof(float) && std::string(symbol) == port.symbol) {
            self->control(port.index) = *static_cast<const float*>(value);
        }
    }
}

TEST_F(Lv2State, AFactoryPresetNamesTheCurrentProgram) {
    const std::vector<FileRecord> factory = factoryBankRecords();
    // Program 3 chosen in the editor, whose UI writes its values to the host's ports.
    effect().selectProgram(3);
    for (const lv2::Port& port : lv2::parameterPorts()) {
        instance.control(port.index) =
            lv2::portValueOf(port, effect().getParameter(*port.parameter));
    }
    instance.run(0);
    char uri[128];
    std::snprintf(uri, sizeof(uri), "%s%02d", lv2::kPresetUriPrefix, 10);
    const LilvNode* preset = world.node(uri);
    lilv_world_load_resource(world.world(), preset);
    LilvState* state = lilv_state_new_from_world(world.world(), world.urids().map(), preset);
    ASSERT_NE(state, nullptr);
    lilv_state_restore(state, instance.instance(), setPortValue, &instance, 0,
                       world.urids().features());
    lilv_state_free(state);
    instance.run(0);
    EXPECT_EQ(effect().program(3).name(), factory[10].name);
    EXPECT_EQ(effect().program(0).name(), factory[10].name);
    EXPECT_EQ(effect().getCurrentProgramIndex(), 3);
    EXPECT_EQ(effect().getParameter(kRatio), factory[10].values[kRatio]);

    StoredState notAName;
    const std::int32_t number = 7;
    notAName[urid(lv2::kStateProgramNameKey)] = {
        {reinterpret_cast<const unsigned char*>(&number),
         reinterpret_cast<const unsigned char*>(&number) + sizeof(number)},
        urid(LV2_ATOM__Int)};
    EXPECT_EQ(restore(notAName), LV2_STATE_ERR_BAD_TYPE);
    EXPECT_EQ(effect().program(3).name(), factory[10].name);
}

class RecordingListener : public lv2::EditListener {
public:
    void touch(std::uint32_t port, bool grabbed) override {
        events.push_back((grabbed ? "grab " : "release ") + std::to_string(port));
    }
    void portEdited(std::uint32_t port, float value) override {
        events.push_back("port " + std::to_string(port) + " = " + std::to_string(value));
        lastValue = value;
    }
    void displayChanged() override { events.push_back("display"); }

    std::vector<std::string> events;
    float lastValue = 0.0f;
};

TEST_F(Lv2State, EditorEditsReachTheUiAsPortValues) {
    RecordingListener listener;
    instance.compressor().setEditListener(&listener);
    // A knob gesture as the editor makes it, on a continuous value off the display's steps.
    effect().beginEdit(kTime);
    effect().setParameterAutomated(kTime, 0.537f);
    effect().endEdit(kTime);
    effect().setParameterAutomated(kSpare8, 0.5f);
    EXPECT_EQ(listener.events,
              (std::vector<std::string>{"grab 6", "port 6 = 5.370000", "release 6"}));

    // The UI writes the value to the host, which hands it back on the control port.
    instance.control(lv2::kTimePort) = listener.lastValue;
    instance.run(0);
    EXPECT_EQ(effect().getParameter(kTime), 0.537f);
    // A change the host makes itself reaches the effect.
    instance.control(lv2::kRatioPort) = 6.0f;
    instance.run(0);
    EXPECT_EQ(effect().getParameter(kRatio), 1.0f);

    // A program chosen in the editor: every value, then the display.
    listener.events.clear();
    effect().selectProgram(8);
    EXPECT_EQ(listener.events.back(), "display");
    instance.compressor().setEditListener(nullptr);
    effect().setParameterAutomated(kTime, 0.2f);
    EXPECT_EQ(listener.events.back(), "display");
}

} // namespace
