/*
 * Checks the meter preferences kept under the Preferences key. It covers the defaults written when
 * an effect is created, and which stored values readAll keeps or replaces. It also checks that
 * setters round to 32-bit floats and that getters fall back to defaults when the store refuses
 * writes.
 */
#include "presets/meter_preferences.h"
#include "tests/plugin/effect_fixture.h"
#include "tests/presets/setting_bytes.h"

namespace {

TEST_F(EffectTest, CreatingAnEffectWritesTheMissingPreferences) {
    const auto& preferences = settings.keys.at("Preferences");
    EXPECT_EQ(preferences.size(), 4u);
    EXPECT_EQ(preferences.at("VUreference"), floatBytes(-14.0f));
    EXPECT_EQ(preferences.at("VUtimeConst"), floatBytes(0.6f));
    EXPECT_EQ(preferences.at("PPMrelease"), floatBytes(0.6f));
    EXPECT_EQ(preferences.at("PPMhold"), floatBytes(1.0f));
}

// readAll keeps the stored -20. It overwrites -1000 and the two-byte PPMrelease with their
// defaults, and writes the missing PPMhold. getVUtimeConst then returns the float 0.6 widened to
// double.
TEST(MeterPreferences, KeepsStoredValuesAndReplacesMissingOnes) {
    MemorySettingsStore store;
    auto& values = store.keys["Preferences"];
    values["VUreference"] = floatBytes(-20.0f);
    values["VUtimeConst"] = floatBytes(-1000.0f);
    values["PPMrelease"] = Bytes{1, 2};

    MeterPreferences preferences(store);
    preferences.readAll();

    EXPECT_EQ(values.at("VUreference"), floatBytes(-20.0f));
    EXPECT_EQ(values.at("VUtimeConst"), floatBytes(0.6f));
    EXPECT_EQ(values.at("PPMrelease"), floatBytes(0.6f));
    EXPECT_EQ(values.at("PPMhold"), floatBytes(1.0f));
    EXPECT_EQ(preferences.getVUreference(), -20.0);
    EXPECT_EQ(preferences.getVUtimeConst(), static_cast<double>(0.6f));
}

// 0.3 reads back as the float nearest 0.3, widened to double. -18.5, 1.25 and 2.0 are exact in
// float and return unchanged.
TEST(MeterPreferences, SettersStoreThirtyTwoBitFloats) {
    MemorySettingsStore store;
    MeterPreferences preferences(store);
    preferences.setVUreference(-18.5);
    preferences.setVUtimeConst(0.3);
    preferences.setPPMrelease(1.25);
    preferences.setPPMhold(2.0);
    EXPECT_EQ(preferences.getVUreference(), -18.5);
    EXPECT_EQ(preferences.getVUtimeConst(), static_cast<double>(0.3f));
    EXPECT_EQ(preferences.getPPMrelease(), 1.25);
    EXPECT_EQ(preferences.getPPMhold(), 2.0);
}

// With writes refused, every getter answers its default, readPreference returns the caller's
// fallback of 3.0, and no key is created.
TEST(MeterPreferences, AnUnwritableStoreAnswersTheDefaults) {
    MemorySettingsStore store;
    store.failWrites = true;
    MeterPreferences preferences(store);
    EXPECT_EQ(preferences.getVUreference(), -14.0);
    EXPECT_EQ(preferences.getVUtimeConst(), 0.6);
    EXPECT_EQ(preferences.getPPMrelease(), 0.6);
    EXPECT_EQ(preferences.getPPMhold(), 1.0);
    EXPECT_EQ(preferences.readPreference("VUreference", 3.0f), 3.0f);
    EXPECT_TRUE(store.keys.empty());
}

} // namespace
