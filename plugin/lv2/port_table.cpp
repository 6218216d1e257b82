/*
 * Holds the plug-in's fixed port table: four audio ports in two stereo groups, five control ports
 * that each drive an effect parameter, the gain reduction meter and the enable switch. Everything
 * is constexpr data built at compile time, and the accessors hand out references or spans into it,
 * so no lookup allocates. A row's position must equal its index, which the build checks, so
 * callers can address a port by index directly. The parameter ports are copied into their own
 * array, which the instance walks on every run to take the host's control changes.
 */
#include "plugin/lv2/port_table.h"

namespace amberlow::lv2 {

namespace {

using enum PortDirection;
using enum PortKind;

// Process: Off, Clear, Valve. Ratio: seven curves. Time and Compression: 0 to 10 on the knob's
// scale, continuous as the engine takes them. Output: 0 to 30 dB in the engine's half-dB steps.
// The gain reduction reaches 40 dB, where the meter's scale ends.
constexpr std::array<Port, kNumPorts> kPorts = {{
    {.index = kInputLeft,
     .symbol = "in_l",
     .name = "Left In",
     .direction = Input,
     .kind = Audio,
     .group = PortGroup::StereoInput,
     .designation = PortDesignation::Left},
    {.index = kInputRight,
     .symbol = "in_r",
     .name = "Right In",
     .direction = Input,
     .kind = Audio,
     .group = PortGroup::StereoInput,
     .designation = PortDesignation::Right},
    {.index = kOutputLeft,
     .symbol = "out_l",
     .name = "Left Out",
     .direction = Output,
     .kind = Audio,
     .group = PortGroup::StereoOutput,
     .designation = PortDesignation::Left},
    {.index = kOutputRight,
     .symbol = "out_r",
     .name = "Right Out",
     .direction = Output,
     .kind = Audio,
     .group = PortGroup::StereoOutput,
     .designation = PortDesignation::Right},
    {.index = kProcessPort,
     .symbol = "process",
     .name = "Process",
     .direction = Input,
     .kind = Control,
     .maximum = 2.0,
     .comment = "Off passes the input through untouched; Clear compresses; Valve compresses and "
                "then saturates the signal in a valve stage.",
     .parameter = kProcess,
     .scale = PortScale::Enumeration,
     .steps = 2},
    {.index = kRatioPort,
     .symbol = "ratio",
     .name = "Ratio",
     .direction = Input,
     .kind = Control,
     .maximum = 6.0,
     .comment = "The compression curve, from the gentlest (1.2:1) to the hardest (10:1); the "
                "names mark the curves rather than exact ratios. In Valve the harder curves also "
                "saturate earlier.",
     .parameter = kRatio,
     .scale = PortScale::Enumeration,
     .steps = 6},
    {.index = kTimePort,
     .symbol = "time",
     .name = "Time",
     .direction = Input,
     .kind = Control,
     .maximum = 10.0,
     .comment = "How fast the optical cell follows the level: its time constant is 5 ms at 0, "
                "50 ms at 5 and 0.5 s at 10 (ten times longer every 5 steps). A rise in level is "
                "caught faster still, and the release slows after long loud passages.",
     .parameter = kTime,
     .scale = PortScale::Continuous},
    {.index = kCompressionPort,
     .symbol = "compression",
     .name = "Compression",
     .direction = Input,
     .kind = Control,
     .maximum = 10.0,
     .comment = "How hard the signal is driven into the compressor: from 18 dB below its level "
                "at 0 to 42 dB above at 10, in steps of about 1.5 dB. More gives more gain "
                "reduction; the drive is taken out again after the compressor, so the level "
                "does not rise with it.",
     .parameter = kCompression,
     .scale = PortScale::Continuous},
    {.index = kOutputGainPort,
     .symbol = "output",
     .name = "Output",
     .direction = Input,
     .kind = Control,
     .maximum = 30.0,
     .unit = PortUnit::Decibels,
     .comment = "Gain after the compressor, 0 to 30 dB in half-dB steps, to make up for the "
                "gain reduction.",
     .parameter = kOutput,
     .scale = PortScale::Stepped,
     .steps = 60},
    {.index = kGainReductionPort,
     .symbol = "gain_reduction",
     .name = "Gain Reduction",
     .direction = Output,
     .kind = Control,
     .maximum = 40.0,
     .unit = PortUnit::Decibels,
     .comment = "How far the compressor lowers the level now, in dB (0 for not at all), as the "
                "editor's meter shows it."},
    {.index = kEnabledPort,
     .symbol = "enabled",
     .name = "Enabled",
     .direction = Input,
     .kind = Control,
     .designation = PortDesignation::Enabled,
     .maximum = 1.0,
     .comment = "Off passes the input through unchanged, fading over 20 ms so that switching "
                "never clicks; Process and the program are kept."},
}};

// Each group's symbol, name and direction; the audio ports join a group through the same PortGroup
// value in their rows.
constexpr std::array<PortGroupInfo, 2> kGroups = {{
    {PortGroup::StereoInput, "in", "Input", Input},
    {PortGroup::StereoOutput, "out", "Output", Output},
}};

// True only when every row sits at the position of its own index, so that kPorts[index] and the
// instance's per-port arrays address the same port. A reordered or missing row fails the build
// below.
constexpr bool indicesInOrder() {
    for (std::uint32_t i = 0; i < kNumPorts; ++i) {
        if (kPorts[i].index != i) {
            return false;
        }
    }
    return true;
}
static_assert(indicesInOrder(), "a port's row is at its index");

// Counts the rows with a parameter: five in this table (Process, Ratio, Time, Compression,
// Output), which sizes kParameterPorts.
constexpr std::size_t countParameterPorts() {
    std::size_t count = 0;
    for (const Port& port : kPorts) {
        count += port.parameter.has_value() ? 1 : 0;
    }
    return count;
}

// Picked out once, at compile time, so that the audio thread walks a plain array.
constexpr std::array<Port, countParameterPorts()> kParameterPorts = [] {
    // Filled in table order with the same test the count used, so next ends exactly at the array's
    // size and no slot stays default.
    std::array<Port, countParameterPorts()> picked{};
    std::size_t next = 0;
    for (const Port& port : kPorts) {
        if (port.parameter) {
            picked[next++] = port;
        }
    }
    return picked;
}();

} // namespace

const std::array<Port, kNumPorts>& ports() {
    return kPorts;
}

// The five parameter ports, in table order; run() and noteEffectValues() walk this span rather
// than the whole table.
std::span<const Port> parameterPorts() {
    return kParameterPorts;
}

// Null past the end of the table, so a caller can pass an index it has not checked.
const Port* portAt(std::uint32_t index) {
    return index < kNumPorts ? &kPorts[index] : nullptr;
}

// A linear search over all eleven rows: comparing the optional parameter with an int is false for
// rows that drive none. Null for a parameter no port drives, which forwardEdit and answerEffect
// take as nothing to forward.
const Port* portOfParameter(int parameter) {
    for (const Port& port : kPorts) {
        if (port.parameter == parameter) {
            return &port;
        }
    }
    return nullptr;
}

const std::array<PortGroupInfo, 2>& portGroups() {
    return kGroups;
}

} // namespace amberlow::lv2
