#include "plugin/lv2/control_ports.h"

#include <algorithm>
#include <cmath>

namespace amberlow::lv2 {

namespace {

// The engine's own rounding (trunc(x + 0.5)), so a switch shows the position the engine takes.
int roundHalfUp(double x) {
    return static_cast<int>(std::trunc(x + 0.5));
}

// Process: Off, Clear, Valve. Ratio: seven curves. Time and Compression: 0 to 10 on the knob's
// scale, continuous as the engine takes them. Output: 0 to 30 dB in the engine's half-dB steps.
constexpr std::array<ControlPort, 5> kControlPorts = {{
    {kProcessPort, kProcess, "process", PortScale::Enumeration, 2.0, 2, false},
    {kRatioPort, kRatio, "ratio", PortScale::Enumeration, 6.0, 6, false},
    {kTimePort, kTime, "time", PortScale::Continuous, 10.0, 0, false},
    {kCompressionPort, kCompression, "compression", PortScale::Continuous, 10.0, 0, false},
    {kOutputGainPort, kOutput, "output", PortScale::Stepped, 30.0, 60, true},
}};

} // namespace

const std::array<ControlPort, 5>& controlPorts() {
    return kControlPorts;
}

const ControlPort* controlPortOf(int parameter) {
    for (const ControlPort& port : kControlPorts) {
        if (port.parameter == parameter) {
            return &port;
        }
    }
    return nullptr;
}

const ControlPort* controlPortAt(std::uint32_t index) {
    for (const ControlPort& port : kControlPorts) {
        if (port.port == index) {
            return &port;
        }
    }
    return nullptr;
}

float portValueOf(const ControlPort& port, float v) {
    const double unit = static_cast<double>(clampUnit(v));
    switch (port.scale) {
    case PortScale::Enumeration:
        return static_cast<float>(roundHalfUp(port.steps * unit));
    case PortScale::Stepped:
        return static_cast<float>(roundHalfUp(port.steps * unit) * port.span / port.steps);
    case PortScale::Continuous:
        break;
    }
    return static_cast<float>(unit * port.span);
}

float normalisedValueOf(const ControlPort& port, float portValue) {
    const double x = std::isfinite(portValue) ? std::clamp<double>(portValue, 0.0, port.span) : 0.0;
    if (port.scale == PortScale::Enumeration) {
        // Position k is k / steps as a 32-bit division, as the factory programs write it.
        return static_cast<float>(roundHalfUp(x)) / static_cast<float>(port.steps);
    }
    // The quotient rounded once to double and then to float, as the command-line host computes
    // the middle of a displayed step: the same display value gives the same normalised value.
    return static_cast<float>(x / port.span);
}

float gainReductionDbOf(double meterGain) {
    if (!(meterGain > 0.0)) {
        return static_cast<float>(kGainReductionMaxDb);
    }
    // max first: no reduction is +0 dB, not the -0 that -20 log10(1) gives.
    return static_cast<float>(
        std::min(std::max(0.0, -20.0 * std::log10(meterGain)), kGainReductionMaxDb));
}

} // namespace amberlow::lv2
