// The LV2 plug-in's ports, one row each: index, symbol, name, direction, kind, the stereo group a
// port belongs to and its role there, and for control ports their range, unit, the comment hosts
// show as a tooltip and, for the controls a user sets, the effect's parameter and the scale that
// maps the port's value onto it. The plug-in, the Turtle generator and the editor's UI all walk
// this one table, so the bundle's description and the code cannot disagree.
//
// Sessions keep port values by symbol and index: a port added later goes after these, is
// lv2:connectionOptional, and the minor version rises (LV2's versioning rule).
#pragma once

#include "engine/parameter_ids.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace amberlow::lv2 {

enum PortIndex : std::uint32_t {
    kInputLeft,
    kInputRight,
    kOutputLeft,
    kOutputRight,
    kProcessPort,
    kRatioPort,
    kTimePort,
    kCompressionPort,
    kOutputGainPort,
    kGainReductionPort,
    kEnabledPort,
    kNumPorts,
};
// The ports of the first release; the ones after them came later and are optional.
inline constexpr std::uint32_t kFirstReleasePorts = kEnabledPort;

enum class PortDirection { Input, Output };
enum class PortKind { Audio, Control };
// The stereo pairs, so that hosts can tell a left from a right channel (LV2 port groups).
enum class PortGroup { None, StereoInput, StereoOutput };
// A port's role: in its group, or as the host's own bypass (lv2:enabled: on unless the host sets
// it to 0, and on while unconnected).
enum class PortDesignation { None, Left, Right, Enabled };
enum class PortUnit { None, Decibels };

enum class PortScale {
    // Integer positions 0..steps, each with the name the plug-in displays for it.
    Enumeration,
    // A number from 0 to the maximum that is the normalised value times the maximum, unquantised.
    Continuous,
    // A number from 0 to the maximum in the steps the engine takes (`steps` of them after 0): the
    // engine uses nothing finer, so nothing finer is shown.
    Stepped,
};

struct Port {
    PortIndex index;
    const char* symbol;
    const char* name;
    PortDirection direction;
    PortKind kind;
    PortGroup group = PortGroup::None;
    PortDesignation designation = PortDesignation::None;
    // Control ports: values from 0 to maximum, in unit, and a sentence a user reads in the host.
    double maximum = 0.0;
    PortUnit unit = PortUnit::None;
    const char* comment = nullptr;
    // The controls a user sets: the effect's parameter behind the port, and how the port's value
    // maps onto it (positions after 0 for enumerations and stepped ports).
    std::optional<ParameterIndex> parameter = std::nullopt;
    PortScale scale = PortScale::Continuous;
    int steps = 0;
};

// Every port, in index order.
const std::array<Port, kNumPorts>& ports();

// The port at an index the host passes; null outside the table.
const Port* portAt(std::uint32_t index);
// The port of a parameter index, or null for a spare parameter.
const Port* portOfParameter(int parameter);

// The controls a user sets, in port order: the ports with a parameter behind them.
std::span<const Port> parameterPorts();

// A stereo group as hosts read it: its symbol (also the end of its URI), name and direction.
struct PortGroupInfo {
    PortGroup group;
    const char* symbol;
    const char* name;
    PortDirection direction;
};
const std::array<PortGroupInfo, 2>& portGroups();

} // namespace amberlow::lv2
