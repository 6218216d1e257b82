#include "plugin/lv2/port_values.h"

#include <algorithm>
#include <cmath>

namespace amberlow::lv2 {

namespace {

// The engine's own rounding (trunc(x + 0.5)), so a switch shows the position the engine takes.
int roundHalfUp(double x) {
    return static_cast<int>(std::trunc(x + 0.5));
}

} // namespace

float portValueOf(const Port& port, float v) {
    const double unit = static_cast<double>(clampUnit(v));
    switch (port.scale) {
    case PortScale::Enumeration:
        return static_cast<float>(roundHalfUp(port.steps * unit));
    case PortScale::Stepped:
        return static_cast<float>(roundHalfUp(port.steps * unit) * port.maximum / port.steps);
    case PortScale::Continuous:
        break;
    }
    return static_cast<float>(unit * port.maximum);
}

float normalisedValueOf(const Port& port, float portValue) {
    const double x =
        std::isfinite(portValue) ? std::clamp<double>(portValue, 0.0, port.maximum) : 0.0;
    if (port.scale == PortScale::Enumeration) {
        // Position k is k / steps as a 32-bit division, as the factory programs write it.
        return static_cast<float>(roundHalfUp(x)) / static_cast<float>(port.steps);
    }
    // The quotient rounded once to double and then to float, as the command-line host computes
    // the middle of a displayed step: the same display value gives the same normalised value.
    return static_cast<float>(x / port.maximum);
}

float gainReductionDbOf(double meterGain) {
    if (!(meterGain > 0.0)) {
        return static_cast<float>(kGainReductionMaxDb);
    }
    // max first: no reduction is +0 dB, not the -0 that -20 log10(1) gives.
    return static_cast<float>(
        std::min(std::max(0.0, -20.0 * std::log10(meterGain)), kGainReductionMaxDb));
}

double meterGainOf(float gainReductionDb) {
    if (!(gainReductionDb > 0.0f)) {
        return 1.0;
    }
    return std::pow(10.0, -std::min<double>(gainReductionDb, kGainReductionMaxDb) / 20.0);
}

} // namespace amberlow::lv2
