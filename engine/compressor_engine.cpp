#include "engine/compressor_engine.h"

#include "engine/attack_map.h"
#include "engine/biquad_pair.h"
#include "engine/chain_constants.h"
#include "engine/chain_kernels.h"
#include "engine/envelope_retune.h"
#include "engine/ratio_gain.h"
#include "engine/sample_rate.h"
#include "engine/valve_stage.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace amberlow::engine;

constexpr auto kRelaxed = std::memory_order_relaxed;

// The sections of the detector, which suspend and resume clear; the meter smoother is apart.
constexpr CompressorEngine::Section kDetector[] = {
    CompressorEngine::kSideHighPassL,   CompressorEngine::kSideHighPassR,
    CompressorEngine::kOpticalEnvelope, CompressorEngine::kFastAverage,
    CompressorEngine::kSlowAverage,
};

} // namespace

CompressorEngine::CompressorEngine(EngineValues& values)
    : values_(values),
      sections_{
          CFilterSection(kFilterHighPass, kConstructionRateHz, kSideHighPassHz, kSideHighPassQ,
                         0.0),
          CFilterSection(kFilterHighPass, kConstructionRateHz, kSideHighPassHz, kSideHighPassQ,
                         0.0),
          CFilterSection(kFilterLowPass, kConstructionRateHz, kFastAverageHz, kAverageQ, 0.0),
          CFilterSection(kFilterLowPass, kConstructionRateHz, kSlowAverageConstructionHz, kAverageQ,
                         0.0),
          CFilterSection(kFilterLowPass, kConstructionRateHz, kOpticalEnvelopeConstructionHz,
                         kOpticalEnvelopeQ, 0.0),
          CFilterSection(kFilterLowPass, kConstructionRateHz, kMeterConstructionHz, kMeterQ, 0.0),
      },
      drive_(values.driveTarget.load(kRelaxed)), output_(values.outputTarget.load(kRelaxed)),
      envelope_(kEnvelopeAtRest), kernels_(chainKernels()) {
    sections_[kMeterSmoother].rest(1.0);
}

void CompressorEngine::settleGains() {
    drive_.jumpTo(values_.driveTarget.load(kRelaxed));
    output_.jumpTo(values_.outputTarget.load(kRelaxed));
}

void CompressorEngine::suspend() {
    // The meter smoother rests at "no reduction", so the needle does not dive on the next start.
    CFilterSection& meter = sections_[kMeterSmoother];
    meter.rest(1.0);
    meter.design();
    clearDetector();
    meterGain_.store(1.0, kRelaxed);
}

void CompressorEngine::clearDetector() {
    for (Section s : kDetector) {
        sections_[s].design();
        sections_[s].reset();
    }
    envelope_ = kEnvelopeAtRest;
}

void CompressorEngine::resume(double sampleRate) {
    // Each section takes its frequency before setRate, which designs it. No host sets a rate of
    // zero or below; the meter then runs at the fallback rate rather than designing from a division
    // by zero.
    CFilterSection& meter = sections_[kMeterSmoother];
    meter.frequency = kMeterHz;
    meter.setRate(sampleRate > 0.0 ? sampleRate : kFallbackRateHz);
    meter.rest(1.0);

    const double rate = plausibleRateHz(sampleRate);
    sections_[kFastAverage].frequency = kFastAverageHz;
    sections_[kSlowAverage].frequency = kSlowAverageHz;
    for (Section s : kDetector) {
        sections_[s].setRate(rate);
        sections_[s].reset();
    }
}

void CompressorEngine::setChannelUse(bool useSecondInput, bool useSecondOutput) {
    useSecondInput_ = useSecondInput;
    useSecondOutput_ = useSecondOutput;
}

void CompressorEngine::process(float** inputs, float** outputs, int frames, bool input1Connected,
                               bool output1Connected) {
    processBlock(inputs, outputs, frames, input1Connected, output1Connected);
}

void CompressorEngine::process(double** inputs, double** outputs, int frames, bool input1Connected,
                               bool output1Connected) {
    processBlock(inputs, outputs, frames, input1Connected, output1Connected);
}

template <typename T>
void CompressorEngine::processBlock(T** inputs, T** outputs, int frames, bool input1Connected,
                                    bool output1Connected) {
    if (frames <= 0) {
        return;
    }
    const int mode = values_.processMode.load(kRelaxed);
    const T* in0 = inputs[0];
    T* out0 = outputs[0];
    // The bypass copies whatever the host connects, whatever the speaker arrangement said.
    const bool second = mode == kModeOff;
    const T* in1 = input1Connected && (second || useSecondInput_) ? inputs[1] : in0;
    T* out1 = output1Connected && (second || useSecondOutput_) ? outputs[1] : out0;

    if (mode == kModeOff) {
        bypass(in0, in1, out0, out1, frames);
    } else if (mode == kModeValve) {
        compress<T, true>(in0, in1, out0, out1, frames, clampedRatioIndex());
    } else {
        compress<T, false>(in0, in1, out0, out1, frames, clampedRatioIndex());
    }
}

int CompressorEngine::clampedRatioIndex() {
    int ratio = values_.ratioIndex.load(kRelaxed);
    if (ratio < 0 || ratio >= kNumRatios) {
        const int clamped = ratio < 0 ? 0 : kNumRatios - 1;
        // Store the clamped value back unless a new setting arrived meanwhile.
        values_.ratioIndex.compare_exchange_strong(ratio, clamped, kRelaxed);
        ratio = clamped;
    }
    return ratio;
}

template <typename T>
void CompressorEngine::bypass(const T* in0, const T* in1, T* out0, T* out1, int frames) {
    CFilterSection& meter = sections_[kMeterSmoother];
    double m = 0.0;
    for (int i = 0; i < frames; ++i) {
        out0[i] = in0[i];
        out1[i] = in1[i];
        m = meter.tick(1.0);
    }
    meterGain_.store(m, kRelaxed);
}

template <typename T, bool Valve>
void CompressorEngine::compress(const T* in0, const T* in1, T* out0, T* out1, int frames,
                                int ratio) {
    for (int from = 0; from < frames;) {
        from += compressChunk<T, Valve>(in0 + from, in1 + from, out0 + from, out1 + from,
                                        std::min(frames - from, kChunkFrames), ratio);
    }
}

// The chain runs in passes over a chunk of frames: the glides; the noise, the driven signal and
// its power; the power's averages; the envelope's coefficients; the envelope's serial recursion
// alone; the gain curve; the meter; the valve stage and the output gains. Apart from the
// recursions, no frame of a pass waits for the one before, so the processor overlaps them, and the
// envelope's design, the gain curve and the valve go as wide as the processor's vectors
// (chain_kernels.h). Each frame is computed the same way wherever a block starts, so splitting a
// block anywhere changes no bit; the glides, the recursions' sums, the envelope's design and attack
// and the gain curve's and the valve's functions take fewer operations than the plain formulas and
// so differ from them in the last bits.
template <typename T, bool Valve>
int CompressorEngine::compressChunk(const T* in0, const T* in1, T* out0, T* out1, int frames,
                                    int ratio) {
    // The state is worked on in local copies: the outputs could otherwise alias any of it, and
    // every frame would reload it all.
    BiquadPair highPass(sections_[kSideHighPassL], sections_[kSideHighPassR]);
    BiquadPair averages(sections_[kFastAverage], sections_[kSlowAverage]);
    CFilterSection optical = sections_[kOpticalEnvelope];
    NoiseGenerator noise = noise_;
    Glide drive = drive_;
    Glide output = output_;
    // The host's values are taken once a chunk: a change lands within 64 samples.
    drive.aimAt(values_.driveTarget.load(kRelaxed));
    output.aimAt(values_.outputTarget.load(kRelaxed));
    const double seconds = values_.timeConstant.load(kRelaxed);
    const Glide driveAtStart = drive;
    const Glide outputAtStart = output;

    // Drive and output glide toward their targets; the output stage takes their quotient, the
    // output gain with the drive taken back out.
    double driveGain[kChunkFrames], outputPerDrive[kChunkFrames];
    if (drive.arrived() && output.arrived()) {
        std::fill_n(driveGain, frames, drive.value());
        std::fill_n(outputPerDrive, frames, output.value() / drive.value());
    } else {
        for (int i = 0; i < frames; ++i) {
            driveGain[i] = drive.next();
            outputPerDrive[i] = output.next() / driveGain[i];
        }
    }

    alignas(32) double xL[kChunkFrames], xR[kChunkFrames];
    double power[kChunkFrames];
    double fastAverage[kChunkFrames], slowAverage[kChunkFrames];
    for (int i = 0; i < frames; ++i) {
        const double nL = noise.next();
        xL[i] = driveGain[i] * static_cast<double>(in0[i]) + nL;
        const double nR = noise.next();
        xR[i] = driveGain[i] * static_cast<double>(in1[i]) + nR;

        // Detector: stereo-linked power of the high-passed, driven signal.
        const DoublePair h = highPass.tick(DoublePair{xL[i], xR[i]});
        power[i] = (h[1] * h[1] + h[0] * h[0]) * kPowerWeight;
    }
    // Its fast and slow averages, in a loop of their own: each loop's frames then depend on fewer
    // steps, and the processor overlaps more of them.
    for (int i = 0; i < frames; ++i) {
        const DoublePair averaged = averages.tick(DoublePair{power[i], power[i]});
        fastAverage[i] = averaged[0];
        slowAverage[i] = averaged[1];
    }

    // The optical cell's program dependence: the ratio of the fast to the slow power average
    // moves the envelope's cut-off. No frame here depends on another.
    padToKernelLanes(fastAverage, frames);
    padToKernelLanes(slowAverage, frames);
    EnvelopeDesigns envelopeDesign;
    const int finite = kernels_.envelopeDesign(EnvelopeRetune(optical), fastAverage, slowAverage,
                                               seconds, envelopeDesign, frames);
    // A non-finite input sample (or an overflow) would poison the detector for ever. It shows in
    // the averages (a non-finite power makes the fast average non-finite) or, from a time constant
    // that is not a number, in the envelope's coefficients; the chunk then ends with that frame,
    // after which the detector is put back to its suspended state.
    const bool poisoned = finite < frames || seconds != seconds;
    const int n = seconds != seconds ? 1 : std::min(finite + 1, frames);
    optical.frequency = envelopeDesign.cutoffHz[n - 1];

    CFilterSection meter = sections_[kMeterSmoother];
    double envelope = envelope_;
    double m = 0.0;
    // The envelope's serial recursion, on the section's history in locals: one tick, or while
    // the power rises above the envelope (attack, a few frames in a hundred) the ten ticks as one
    // step of the attack map.
    double x1 = optical.x1, x2 = optical.x2, y1 = optical.y1, y2 = optical.y2;
    double offset = optical.denormalOffset;
    double y = optical.y0;
    // The envelope of each frame, for the gain curve; the kernels' whole vectors padded with the
    // last.
    alignas(32) double envelopes[kChunkFrames];
    for (int i = 0; i < n; ++i) {
        const double p = power[i];
        const double b0 = envelopeDesign.b0[i];
        const double a1 = envelopeDesign.a1[i];
        const double a2 = envelopeDesign.a2[i];
        if (envelope < p) {
            const AttackMapOf<double> map = attackMap(b0, a1, a2);
            const double next1 = applyRow(map.next1, x1, x2, y1, y2, p, offset);
            const double next2 = applyRow(map.next2, x1, x2, y1, y2, p, offset);
            // The last two ticks held p - D and p + D; the last one added D to its output.
            x2 = p - offset;
            x1 = p + offset;
            y1 = next1;
            y2 = next2;
            y = next1 - offset;
        } else {
            offset = -offset;
            y = shortFeedbackStep(p + offset, offset, b0, envelopeDesign.b1[i], b0, a1, a2, x1, x2,
                                  y1, y2);
        }
        envelope = y < kEnvelopeFloor ? kEnvelopeFloor : y;
        envelopes[i] = envelope;
    }
    padToKernelLanes(envelopes, n);
    optical.setLowPass(envelopeDesign.at(n - 1));
    optical.x0 = x1;
    optical.x1 = x1;
    optical.x2 = x2;
    optical.y0 = y;
    optical.y1 = y1;
    optical.y2 = y2;
    optical.denormalOffset = offset;

    // The gain curve, and the meter.
    alignas(32) double gain[kChunkFrames];
    kernels_.gainCurve(ratio, envelopes, gain, n);
    for (int i = 0; i < n; ++i) {
        m = meter.tickShortFeedback(gain[i]);
        xL[i] = gain[i] * xL[i];
        xR[i] = gain[i] * xR[i];
    }

    // The valve stage, and the output gains.
    if constexpr (Valve) {
        padToKernelLanes(xL, n);
        padToKernelLanes(xR, n);
        kernels_.valve(xL, n, kValveScales[ratio]);
        kernels_.valve(xR, n, kValveScales[ratio]);
    }
    for (int i = 0; i < n; ++i) {
        out0[i] = static_cast<T>(outputPerDrive[i] * xL[i]);
        out1[i] = static_cast<T>(outputPerDrive[i] * xR[i]);
    }

    sections_[kOpticalEnvelope] = optical;
    if (n < frames) [[unlikely]] {
        // The detector ran the whole chunk, but only the frames up to the poisoned one count: the
        // noise and the glides go only as far as those, and the sections' offsets flip once per
        // frame done (their history is cleared below).
        noise = noise_;
        for (int i = 0; i < 2 * n; ++i) {
            noise.next();
        }
        drive = driveAtStart;
        output = outputAtStart;
        for (int i = 0; i < n; ++i) {
            drive.next();
            output.next();
        }
        for (Section s : {kSideHighPassL, kSideHighPassR, kFastAverage, kSlowAverage}) {
            sections_[s].denormalOffset *= n % 2 == 0 ? 1.0 : -1.0;
        }
    } else {
        highPass.store(sections_[kSideHighPassL], sections_[kSideHighPassR]);
        averages.store(sections_[kFastAverage], sections_[kSlowAverage]);
    }
    noise_ = noise;
    drive_ = drive;
    output_ = output;
    envelope_ = envelope;
    if (poisoned) [[unlikely]] {
        if (!std::isfinite(optical.frequency)) {
            sections_[kOpticalEnvelope].frequency = kOpticalEnvelopeConstructionHz;
        }
        clearDetector();
        meter.rest(1.0);
        m = 1.0;
    }
    sections_[kMeterSmoother] = meter;
    meterGain_.store(m, kRelaxed);
    return n;
}
