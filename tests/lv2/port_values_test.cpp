// The conversion between control port values and the effect's normalised values: what a host
// writes for a value the plug-in displays must give the engine what the VST build's parameter
// gives it, to the bit.
#include "engine/parameter_set.h"
#include "plugin/lv2/port_values.h"
#include "presets/program_records.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

namespace lv2 = amberlow::lv2;

namespace {

// The engine value a parameter drives, as bits, for normalised value v.
std::uint64_t engineBitsOf(ParameterIndex parameter, float v) {
    ParameterSet parameters;
    parameters.set(parameter, v);
    const EngineValues& values = parameters.engineValues();
    switch (parameter) {
    case kProcess:
        return static_cast<std::uint64_t>(values.processMode.load());
    case kRatio:
        return static_cast<std::uint64_t>(values.ratioIndex.load());
    case kTime:
        return std::bit_cast<std::uint64_t>(values.timeConstant.load());
    case kCompression:
        return std::bit_cast<std::uint64_t>(values.driveTarget.load());
    default:
        return std::bit_cast<std::uint64_t>(values.outputTarget.load());
    }
}

// The value the command-line host sets for the display step k of a parameter shown in `steps`
// steps after 0 (`--set Time=5.5`): the middle of the step's range, or an end of the range.
float hostStepValue(int k, int steps) {
    return k == 0 ? 0.0f : k == steps ? 1.0f : static_cast<float>(k / static_cast<double>(steps));
}

} // namespace

TEST(PortValues, FactoryProgramsComeBackThroughTheirPortValues) {
    for (const FileRecord& record : factoryBankRecords()) {
        for (const lv2::Port& port : lv2::parameterPorts()) {
            const float v = record.values[*port.parameter];
            const float back = lv2::normalisedValueOf(port, lv2::portValueOf(port, v));
            SCOPED_TRACE(record.name + " " + port.symbol);
            EXPECT_EQ(engineBitsOf(*port.parameter, back), engineBitsOf(*port.parameter, v));
            if (port.scale != lv2::PortScale::Stepped) {
                EXPECT_EQ(back, v);
            }
        }
    }
}

TEST(PortValues, DisplayedStepsGiveTheValuesTheCommandLineHostSets) {
    // Steps as the plug-in displays them: Time 0 to 10 by 0.5, Compression by 0.25, Output 0 to
    // 30 dB by 0.5; the switches by position.
    struct Case {
        lv2::PortIndex port;
        int steps;
    };
    for (const Case c :
         {Case{lv2::kProcessPort, 2}, Case{lv2::kRatioPort, 6}, Case{lv2::kTimePort, 20},
          Case{lv2::kCompressionPort, 40}, Case{lv2::kOutputGainPort, 60}}) {
        const lv2::Port& port = *lv2::portAt(c.port);
        for (int k = 0; k <= c.steps; ++k) {
            const auto shown = static_cast<float>(k * port.maximum / c.steps);
            const float v = hostStepValue(k, c.steps);
            SCOPED_TRACE(std::string(port.symbol) + " " + std::to_string(shown));
            EXPECT_EQ(lv2::portValueOf(port, v), shown);
            EXPECT_EQ(engineBitsOf(*port.parameter, lv2::normalisedValueOf(port, shown)),
                      engineBitsOf(*port.parameter, v));
        }
    }
}

TEST(PortValues, ValuesOutsideTheRangeAreClamped) {
    const lv2::Port& time = *lv2::portAt(lv2::kTimePort);
    const lv2::Port& ratio = *lv2::portAt(lv2::kRatioPort);
    EXPECT_EQ(lv2::normalisedValueOf(time, -3.0f), 0.0f);
    EXPECT_EQ(lv2::normalisedValueOf(time, 12.0f), 1.0f);
    EXPECT_EQ(lv2::normalisedValueOf(time, std::numeric_limits<float>::quiet_NaN()), 0.0f);
    EXPECT_EQ(lv2::normalisedValueOf(ratio, 9.0f), 1.0f);
    EXPECT_EQ(lv2::normalisedValueOf(ratio, 2.4f), 2.0f / 6.0f);
    EXPECT_EQ(lv2::portValueOf(ratio, 0.49f), 3.0f);
}

TEST(PortValues, SpareParametersHaveNoPort) {
    for (const int spare : {kSpare1, kSpare3, kSpare7, kSpare8, kSpare9, kSpare10, kSpare11}) {
        EXPECT_EQ(lv2::portOfParameter(spare), nullptr);
    }
    EXPECT_FALSE(lv2::portAt(lv2::kGainReductionPort)->parameter);
    EXPECT_EQ(lv2::portAt(lv2::kNumPorts), nullptr);
}

TEST(PortValues, GainReductionInDecibels) {
    EXPECT_FALSE(std::signbit(lv2::gainReductionDbOf(1.0)));
    EXPECT_EQ(lv2::gainReductionDbOf(1.0), 0.0f);
    EXPECT_NEAR(lv2::gainReductionDbOf(0.5), 6.0206, 1e-4);
    EXPECT_EQ(lv2::gainReductionDbOf(1e-9), lv2::kGainReductionMaxDb);
    EXPECT_EQ(lv2::gainReductionDbOf(0.0), lv2::kGainReductionMaxDb);
    // Back to the gain the needle shows: at rest for no reduction and for no number.
    EXPECT_EQ(lv2::meterGainOf(0.0f), 1.0);
    EXPECT_EQ(lv2::meterGainOf(std::numeric_limits<float>::quiet_NaN()), 1.0);
    EXPECT_NEAR(lv2::meterGainOf(lv2::gainReductionDbOf(0.5)), 0.5, 1e-6);
    EXPECT_NEAR(lv2::meterGainOf(100.0f), 0.01, 1e-12);
}
