// The LV2 build's ports: their indices and symbols, and the conversion between a control port's
// value (what the plug-in displays: a position of a switch, or a number on the knob's scale) and
// the effect's normalised parameter value. The plug-in, the Turtle generator and the editor's UI
// all read this one table, so the bundle's description and the code cannot disagree.
#pragma once

#include "engine/parameter_ids.h"

#include <array>
#include <cstdint>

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
    kNumPorts,
};

enum class PortScale {
    // Integer positions 0..steps, each with the name the plug-in displays for it.
    Enumeration,
    // A number from 0 to `span` that is the normalised value times `span`, unquantised.
    Continuous,
    // A number from 0 to `span` in the steps the engine takes (`steps` of them after 0): the
    // engine uses nothing finer, so nothing finer is shown.
    Stepped,
};

struct ControlPort {
    PortIndex port;
    ParameterIndex parameter;
    const char* symbol;
    PortScale scale;
    // The largest port value.
    double span;
    // Positions after 0 (enumerations and stepped ports).
    int steps;
    // True where the displayed number is in decibels.
    bool decibels;
};

// The five parameters a user sets, in port order. The spare parameters have no port.
const std::array<ControlPort, 5>& controlPorts();

// The port of a parameter index, or nothing for a spare parameter.
const ControlPort* controlPortOf(int parameter);
// The control port at a port index, or nothing for an audio port or the meter.
const ControlPort* controlPortAt(std::uint32_t port);

// The port value of normalised value v: the switch position the plug-in shows for it, or the
// number on the knob's scale.
float portValueOf(const ControlPort& port, float v);
// The normalised value of a port value. A port value the plug-in displays for v gives back v
// itself for the continuous ports, and a value the engine takes alike for the others, so a render
// at the same settings gives the same bits. Out-of-range and non-finite values are clamped.
float normalisedValueOf(const ControlPort& port, float portValue);

// The gain-reduction meter's range in dB: 0 is no reduction.
constexpr double kGainReductionMaxDb = 40.0;
// The meter port's value, in dB of reduction, for the engine's smoothed gain.
float gainReductionDbOf(double meterGain);

} // namespace amberlow::lv2
