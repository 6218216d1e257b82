/*
 * Checks the two memory slots, MemoA and MemoB, kept in the fixture's in-memory settings store.
 * Storing writes the twelve parameter values as float bytes, plus the current program's name,
 * under the slot's key. Recalling reads them back into the current record and record 0 as plain
 * automation, followed by one display update. Tests also cover a missing slot, damaged values,
 * over-long names and a store that refuses writes.
 */
#include "presets/memory_slots.h"
#include "tests/plugin/effect_fixture.h"
#include "tests/presets/setting_bytes.h"

namespace {

// The text's characters as bytes with no terminator added. Callers put the terminator inside the
// view when the stored name needs one.
Bytes textBytes(std::string_view text) {
    return {text.begin(), text.end()};
}

class MemorySlotsTest : public EffectTest {
protected:
    // Returns the values under the key, creating an empty entry when it is absent, so tests can
    // plant slot contents before a recall.
    MemorySettingsStore::Values& slot(std::string_view key) {
        return settings.keys[std::string(key)];
    }
};

TEST(MemoryValueNames, RightAlignTheIndexInThreeCharacters) {
    EXPECT_EQ(memoryValueName(0), "param  0");
    EXPECT_EQ(memoryValueName(9), "param  9");
    EXPECT_EQ(memoryValueName(11), "param 11");
}

// The slot holds thirteen entries: twelve values named by memoryValueName and one "name" entry.
// Each value must equal the live parameter's float bytes, so the kOutput change made after
// selection is stored. The name is stored with its terminating zero: 21 bytes for the 20-character
// name of program 11.
TEST_F(MemorySlotsTest, StoreWritesTwelveValuesAndTheCurrentName) {
    effect().selectProgram(11);
    set(kOutput, 0.25f);
    effect().storeMemoA();

    const auto& values = slot("MemoA");
    ASSERT_EQ(values.size(), 13u);
    for (int i = 0; i < kNumParams; ++i) {
        ASSERT_TRUE(values.contains(memoryValueName(i)));
        EXPECT_EQ(values.at(memoryValueName(i)), floatBytes(get(i))) << i;
    }
    EXPECT_EQ(values.at("name"), textBytes(std::string_view("Glue Things Together\0", 21)));
    EXPECT_FALSE(settings.keys.contains("MemoB"));
}

// Recall sends one audioMasterAutomate per parameter, with none of the begin and end edit calls
// that selectProgram makes. It writes into record 20 and record 0, keeps the index at 20, and
// takes the stored name.
TEST_F(MemorySlotsTest, RecallRestoresTheStoredStateAsAutomation) {
    effect().selectProgram(11);
    effect().storeMemoB();
    float stored[kNumParams];
    for (int i = 0; i < kNumParams; ++i) {
        stored[i] = get(i);
    }

    effect().selectProgram(20);
    set(kRatio, 0.0f);
    set(kOutput, 0.9f);
    // Record 11 is the program the slot was stored from, and recall must not write back into it.
    const float untouched = effect().program(11).getParameter(kOutput);
    host.calls.clear();
    effect().recallMemoB();

    std::vector<HostCall> expected;
    for (int i = 0; i < kNumParams; ++i) {
        EXPECT_EQ(get(i), stored[i]);
        EXPECT_EQ(effect().program(20).getParameter(i), stored[i]);
        EXPECT_EQ(effect().program(0).getParameter(i), stored[i]);
        expected.push_back({audioMasterAutomate, i, 0, stored[i], ""});
    }
    expected.push_back({audioMasterUpdateDisplay, 0, 0, 0.0f, ""});
    EXPECT_EQ(host.notifications(), expected);
    EXPECT_STREQ(effect().program(20).name(), "Glue Things Together");
    EXPECT_STREQ(effect().program(0).name(), "Glue Things Together");
    EXPECT_EQ(effect().program(11).getParameter(kOutput), untouched);
    EXPECT_EQ(effect().getCurrentProgramIndex(), 20);
}

// With no MemoB key, recall leaves the parameters unchanged and sends nothing.
TEST_F(MemorySlotsTest, RecallingASlotNeverStoredDoesNothing) {
    const float before = get(kTime);
    effect().recallMemoB();
    EXPECT_EQ(get(kTime), before);
    EXPECT_TRUE(host.notifications().empty());
}

// The three-byte ratio value is skipped, keeping the old ratio. 1.5 is clamped to 1.0, and the
// 70-byte name is cut to 24 characters. Only the two usable values send automation, in index
// order, then one display update. Parameters absent from the slot send nothing.
TEST_F(MemorySlotsTest, RecallToleratesDamagedSlots) {
    auto& values = slot("MemoA");
    values[memoryValueName(kRatio)] = Bytes{0, 0, 0};
    values[memoryValueName(kTime)] = floatBytes(1.5f);
    values[memoryValueName(kOutput)] = floatBytes(0.125f);
    values["name"] = Bytes(70, 'x');
    const float ratio = get(kRatio);
    host.calls.clear();

    effect().recallMemoA();

    EXPECT_EQ(get(kRatio), ratio);
    EXPECT_EQ(get(kTime), 1.0f);
    EXPECT_EQ(get(kOutput), 0.125f);
    EXPECT_STREQ(effect().program(0).name(), std::string(24, 'x').c_str());
    const std::vector<HostCall> expected = {{audioMasterAutomate, kTime, 0, 1.0f, ""},
                                            {audioMasterAutomate, kOutput, 0, 0.125f, ""},
                                            {audioMasterUpdateDisplay, 0, 0, 0.0f, ""}};
    EXPECT_EQ(host.notifications(), expected);
}

TEST_F(MemorySlotsTest, RecallCutsLongNamesToTwentyFourCharacters) {
    // The view holds 30 characters and a terminator, and recall keeps the first 24.
    slot("MemoB")["name"] = textBytes(std::string_view("abcdefghijklmnopqrstuvwxyz0123\0", 31));
    effect().recallMemoB();
    EXPECT_STREQ(effect().program(0).name(), "abcdefghijklmnopqrstuvwx");
}

// With failWrites set, storing creates no MemoA entry.
TEST_F(MemorySlotsTest, AStoreThatCannotOpenItsKeyWritesNothing) {
    settings.failWrites = true;
    effect().storeMemoA();
    EXPECT_FALSE(settings.keys.contains("MemoA"));
}

} // namespace
