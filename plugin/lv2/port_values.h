// The conversion between a control port's value (what the plug-in displays: a position of a
// switch, or a number on the knob's scale) and the effect's normalised parameter value, and the
// meter port's value in dB.
#pragma once

#include "plugin/lv2/port_table.h"

namespace amberlow::lv2 {

// The port value of normalised value v: the switch position the plug-in shows for it, or the
// number on the knob's scale. For the ports with a parameter behind them.
float portValueOf(const Port& port, float v);
// The normalised value of a port value. A port value the plug-in displays for v gives back v
// itself for the continuous ports, and a value the engine takes alike for the others, so a render
// at the same settings gives the same bits. Out-of-range and non-finite values are clamped.
float normalisedValueOf(const Port& port, float portValue);

// The gain-reduction meter's range in dB: 0 is no reduction.
constexpr double kGainReductionMaxDb = 40.0;
// The meter port's value, in dB of reduction, for the engine's smoothed gain.
float gainReductionDbOf(double meterGain);
// The gain a meter port's value stands for: 1 for none, and for anything that is no number.
double meterGainOf(float gainReductionDb);

} // namespace amberlow::lv2
