// Choosing programs and parameter values the way a user writes them, on the real plug-in binary.
#include "engine/parameter_ids.h"
#include "host/hosted_plugin.h"
#include "host/plugin_library.h"
#include "host/plugin_setup.h"
#include "presets/program_records.h"

#include <gtest/gtest.h>

namespace {

// Each test loads the plug-in binary afresh from the test executable's directory. A failed load
// reports the loader's message, and each test then stops at its own ASSERT_NE.
class PluginSetupTest : public ::testing::Test {
protected:
    PluginSetupTest() {
        std::string error;
        plugin = HostedPlugin::load(executableDirectory() + AMBERLOW_PLUGIN_FILE, error);
        EXPECT_NE(plugin, nullptr) << error;
    }
    std::unique_ptr<HostedPlugin> plugin;
};

// A value from 0 to 1 is taken as normalised, and any other as a display value snapped to the
// nearest step. For example, Output=4.60 lands on the 4.50 step, which is 4.5/30 = 0.15, and
// Output=1 is full scale like Output=30. Names match in any case, and choice parameters match
// their display text.
TEST_F(PluginSetupTest, ValuesByDisplayOrNormalised) {
    ASSERT_NE(plugin, nullptr);
    const struct {
        const char* assignment;
        VstInt32 index;
        float value;
        const char* display;
    } cases[] = {
        {"Compression=0.7", kCompression, 0.7f, "7.00"},
        {"compression=7", kCompression, 0.7f, "7.00"},
        {"Compression=6.9", kCompression, 0.7f, "7.00"},
        {"Output=4.5", kOutput, 0.15f, "4.50"},
        {"OUTPUT=4.60", kOutput, 0.15f, "4.50"},
        {"Output=30", kOutput, 1.0f, "30.00"},
        {"Output=1", kOutput, 1.0f, "30.00"},
        {"Time=5.5", kTime, 0.55f, "5.50"},
        {"Ratio=10:1", kRatio, 1.0f, "10:1"},
        {"ratio=1.2:1", kRatio, 0.0f, "1.2:1"},
        {"Ratio=3:1", kRatio, 0.5f, "3:1"},
        {"Process=Clear", kProcess, 0.5f, "Clear"},
        {"process=OFF", kProcess, 0.0f, "Off"},
    };
    for (const auto& c : cases) {
        std::string error;
        ASSERT_TRUE(setNamedParameter(*plugin, c.assignment, error))
            << c.assignment << ": " << error;
        EXPECT_FLOAT_EQ(plugin->getParameter(c.index), c.value) << c.assignment;
        // Reading the display back from the plug-in confirms the step that was chosen, not just
        // the stored number.
        EXPECT_EQ(plugin->text(effGetParamDisplay, c.index), c.display) << c.assignment;
    }
}

// Each refusal names the valid parameters, the choices or the display range with its step count.
TEST_F(PluginSetupTest, RefusalsListWhatIsValid) {
    ASSERT_NE(plugin, nullptr);
    const struct {
        const char* assignment;
        const char* error;
    } cases[] = {
        {"Compression", "--set needs NAME=VALUE, got 'Compression'"},
        {"Comp=1", "the parameters are Process, Ratio, Time, Compression, Output"},
        {"Ratio=11:1", "one of 1.2:1, 1.5:1, 2:1, 3:1, 4:1, 6:1, 10:1"},
        {"Process=loud", "one of Off, Clear, Valve"},
        {"Output=-2", "a display value from 0.00 to 30.00 (the nearest of 61 steps)"},
        {"Time=10.5", "a display value from 0.00 to 10.00 (the nearest of 21 steps)"},
        {"Output=nan", "from 0.00 to 30.00"},
    };
    // A known value set first shows whether a refused assignment, or probing the steps to word the
    // message, wrote to the parameter.
    plugin->setParameter(kOutput, 0.25f);
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(setNamedParameter(*plugin, c.assignment, error)) << c.assignment;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.assignment << ": " << error;
    }
    EXPECT_EQ(plugin->getParameter(kOutput), 0.25f) << "a refusal or a probe changed a value";
}

// Ratio's seven choices sit at k/6, so 3:1, the fourth choice, is 0.5. Compression has 41 steps.
TEST_F(PluginSetupTest, StepsLieInTheMiddleOfWhatShowsThem) {
    ASSERT_NE(plugin, nullptr);
    const std::vector<ParameterStep> ratio = parameterSteps(*plugin, kRatio);
    ASSERT_EQ(ratio.size(), 7u);
    for (std::size_t k = 0; k < ratio.size(); ++k) {
        EXPECT_FLOAT_EQ(ratio[k].value, static_cast<float>(k) / 6.0f) << ratio[k].display;
    }
    EXPECT_EQ(parameterSteps(*plugin, kCompression).size(), 41u);
}

// findProgram accepts a program number in range or a whole name in any case, and answers -1
// otherwise. "33" is past the factory programs 0 to 32, and a prefix such as "Kic", a negative
// number or an empty name match nothing.
TEST(FindProgram, ByNumberOrByNameInAnyCase) {
    const std::vector<FileRecord> factory = factoryBankRecords();
    EXPECT_EQ(findProgram(factory, "3"), 3);
    EXPECT_EQ(findProgram(factory, "kick"), 16);
    EXPECT_EQ(findProgram(factory, "KICK 2"), 27);
    EXPECT_EQ(findProgram(factory, "33"), -1);
    EXPECT_EQ(findProgram(factory, "-1"), -1);
    EXPECT_EQ(findProgram(factory, "Kic"), -1);
    EXPECT_EQ(findProgram(factory, ""), -1);
}

} // namespace
