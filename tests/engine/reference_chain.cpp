/*
 * Replays the compressor's signal chain one sample at a time, on the standard library's sine,
 * cosine, arctangent and hyperbolic tangent. The constructor copies the engine's filter sections,
 * noise generator, glides, envelope and meter gain, so process continues from exactly where the
 * engine stands. Each frame then runs in a fixed order: glides, noise, side high-pass, power, the
 * fast and slow averages, the optical envelope, the ratio gain, optional valve shaping and output
 * gain. Only meterGain is kept for reading afterwards.
 */
#include "tests/engine/reference_chain.h"

#include "engine/chain_constants.h"
#include "engine/ratio_gain.h"
#include "engine/valve_stage.h"

#include <cmath>

namespace {

using namespace amberlow::engine;

// The offset against denormal numbers in the plain drive and output glides; its sign flips every
// sample.
constexpr double kSmoothingOffset = 1e-17;

// Plugs the library functions into the engine's templated helpers, so the engine's own
// approximations take no part in this chain.
struct LibmMaths {
    static SinCos sinCos(double w) { return {std::sin(w), std::cos(w)}; }
    static double atan(double x) { return std::atan(x); }
    static double tanh(double x) { return std::tanh(x); }
};

} // namespace

// Copies state by value, so running this chain never disturbs the engine it was built from.
ReferenceChain::ReferenceChain(const CompressorEngine& engine)
    : sections_{engine.section(CompressorEngine::kSideHighPassL),
                engine.section(CompressorEngine::kSideHighPassR),
                engine.section(CompressorEngine::kFastAverage),
                engine.section(CompressorEngine::kSlowAverage),
                engine.section(CompressorEngine::kOpticalEnvelope),
                engine.section(CompressorEngine::kMeterSmoother)},
      noise_(engine.noise()), driveGain_(engine.driveGain()), outputGain_(engine.outputGain()),
      smoothingOffset_(kSmoothingOffset), envelope_(engine.envelope()),
      meterGain_(engine.meterGain()) {}

template <typename T>
void ReferenceChain::process(const EngineValues& values, const T* in0, const T* in1, T* out0,
                             T* out1, int frames) {
    CFilterSection& meter = sections_[CompressorEngine::kMeterSmoother];
    const int mode = values.processMode.load();
    // Off mode copies input to output unchanged but still ticks the meter smoother toward a gain
    // of 1.
    if (mode == kModeOff) {
        for (int i = 0; i < frames; ++i) {
            out0[i] = in0[i];
            out1[i] = in1[i];
            meterGain_ = meter.tick(1.0);
        }
        return;
    }
    CFilterSection& highPassL = sections_[CompressorEngine::kSideHighPassL];
    CFilterSection& highPassR = sections_[CompressorEngine::kSideHighPassR];
    CFilterSection& fastAverage = sections_[CompressorEngine::kFastAverage];
    CFilterSection& slowAverage = sections_[CompressorEngine::kSlowAverage];
    CFilterSection& optical = sections_[CompressorEngine::kOpticalEnvelope];
    const int ratio = values.ratioIndex.load();
    // The ratio index picks the valve scale once per block, so a ratio change takes effect only at
    // block boundaries.
    const ValveScale valve = kValveScales[ratio];

    for (int i = 0; i < frames; ++i) {
        // The sign flips before use, so the first frame after construction adds the opposite sign
        // to the one stored.
        smoothingOffset_ = -smoothingOffset_;
        const double d = smoothingOffset_;
        // The additions are grouped as the engine groups them; a different grouping can round
        // differently and break bit equality.
        driveGain_ = ((values.driveTarget.load() - driveGain_) * kGlideStep + d) + driveGain_;
        const double inverseDrive = 1.0 / driveGain_;
        outputGain_ = (d + kGlideStep * (values.outputTarget.load() - outputGain_)) + outputGain_;

        // Noise is drawn left then right, so both channels consume the generator's sequence in the
        // engine's order.
        const double nL = noise_.next();
        const double xL = driveGain_ * static_cast<double>(in0[i]) + nL;
        const double nR = noise_.next();
        const double xR = driveGain_ * static_cast<double>(in1[i]) + nR;

        const double hL = highPassL.tick(xL);
        const double hR = highPassR.tick(xR);
        const double power = (hR * hR + hL * hL) * kPowerWeight;

        double eF = fastAverage.tick(power);
        double eS = slowAverage.tick(power);
        // The floors keep eS above zero, so u below is always defined.
        if (eF < kAverageFloor) {
            eF = kAverageFloor;
        }
        if (eS < kAverageFloor) {
            eS = kAverageFloor;
        }
        const double u = kAverageRatioWeight * eF / eS;
        // s runs from kSlowestSpeed when u is 0 toward kSlowestSpeed plus kSpeedRange as u grows,
        // since u/(u+1) stays within [0, 1).
        const double s = kSpeedRange * u / (u + 1.0) + kSlowestSpeed;
        optical.retuneLowPass<LibmMaths>(kCutoffPerTime * s / values.timeConstant.load());

        // While the power exceeds the envelope, the section is run through tick4 twice and tick
        // once before the regular tick below; otherwise only the regular tick runs.
        if (envelope_ < power) {
            envelope_ = optical.tick4(power);
            envelope_ = optical.tick4(power);
            envelope_ = optical.tick(power);
        }
        envelope_ = optical.tick(power);
        if (envelope_ < kEnvelopeFloor) {
            envelope_ = kEnvelopeFloor;
        }

        // The envelope tracks power, so its square root gives the amplitude the gain curve is read
        // at.
        const double g = ratioGainWith<LibmMaths>(ratio, std::sqrt(envelope_));
        meterGain_ = meter.tick(g);

        double yL = g * xL;
        double yR = g * xR;
        if (mode == kModeValve) {
            yL = valveShapeWith<LibmMaths>(yL, valve.scale, valve.inverse);
            yR = valveShapeWith<LibmMaths>(yR, valve.scale, valve.inverse);
        }
        // Multiplying by the inverse drive undoes the input drive, leaving only gain, shaping and
        // output gain in the level.
        out0[i] = static_cast<T>(outputGain_ * (inverseDrive * yL));
        out1[i] = static_cast<T>(outputGain_ * (inverseDrive * yR));
    }
}

// The template body lives in this file, so both sample types are instantiated here for the tests
// that use them.
template void ReferenceChain::process(const EngineValues&, const float*, const float*, float*,
                                      float*, int);
template void ReferenceChain::process(const EngineValues&, const double*, const double*, double*,
                                      double*, int);
