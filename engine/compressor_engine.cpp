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

int fadeSamplesAt(double rateHz) {
    return static_cast<int>(std::lround(kChangeFadeSeconds * plausibleRateHz(rateHz)));
}

// a + (b - a) * w, landing exactly on a and on b at the fade's ends.
double mixed(double a, double b, double w) {
    return w == 0.0 ? a : w == 1.0 ? b : a + (b - a) * w;
}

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
      smoothers_(readControls(), fadeSamplesAt(kConstructionRateHz)), envelope_(kEnvelopeAtRest),
      kernels_(chainKernels()) {
    sections_[kMeterSmoother].rest(1.0);
}

void CompressorEngine::settleGains() {
    smoothers_.settleGains(readControls());
}

void CompressorEngine::suspend() {
    // The meter smoother rests at "no reduction", so the needle does not dive on the next start.
    CFilterSection& meter = sections_[kMeterSmoother];
    meter.rest(1.0);
    meter.design();
    clearDetector();
    meterGain_.store(1.0, kRelaxed);
    running_ = false;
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
    smoothers_.setFadeLength(fadeSamplesAt(rate));
    running_ = false;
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
    const T* in0 = inputs[0];
    T* out0 = outputs[0];
    // The bypass copies whatever the host connects, whatever the speaker arrangement said; the
    // chain, and a fade between it and the input, follows the arrangement.
    const T* copyIn1 = input1Connected ? inputs[1] : in0;
    T* copyOut1 = output1Connected ? outputs[1] : out0;
    const T* in1 = input1Connected && useSecondInput_ ? inputs[1] : in0;
    T* out1 = output1Connected && useSecondOutput_ ? outputs[1] : out0;

    for (int from = 0; from < frames;) {
        const ChainControls controls = readControls();
        if (!running_) {
            smoothers_.settleFades(controls);
            running_ = true;
        }
        smoothers_.aimFades(controls);
        const int chunk = smoothers_.framesBeforeLanding(std::min(frames - from, kChunkFrames));
        if (smoothers_.dryAtRest()) {
            bypass(in0 + from, copyIn1 + from, out0 + from, copyOut1 + from, chunk);
            from += chunk;
        } else {
            from +=
                compressChunk(in0 + from, in1 + from, out0 + from, out1 + from, chunk, controls);
        }
    }
}

ChainControls CompressorEngine::readControls() {
    const bool enabled = values_.enabled.load(kRelaxed);
    return {enabled ? values_.processMode.load(kRelaxed) : kModeOff, clampedRatioIndex(),
            values_.timeConstant.load(kRelaxed), values_.driveTarget.load(kRelaxed),
            values_.outputTarget.load(kRelaxed)};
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

// The chain runs in passes over a chunk of frames: the glides and fades; the noise, the driven
// signal and its power; the power's averages; the envelope's coefficients; the envelope's serial
// recursion alone; the gain curve; the meter; the valve stage and the output gains. Apart from the
// recursions, no frame of a pass waits for the one before, so the processor overlaps them, and the
// envelope's design, the gain curve and the valve go as wide as the processor's vectors
// (chain_kernels.h). Each frame is computed the same way wherever a block starts, so splitting a
// block anywhere changes no bit; the glides, the recursions' sums, the envelope's design and attack
// and the gain curve's and the valve's functions take fewer operations than the plain formulas and
// so differ from them in the last bits.
template <typename T>
int CompressorEngine::compressChunk(const T* in0, const T* in1, T* out0, T* out1, int frames,
                                    const ChainControls& controls) {
    // The state is worked on in local copies: the outputs could otherwise alias any of it, and
    // every frame would reload it all.
    BiquadPair highPass(sections_[kSideHighPassL], sections_[kSideHighPassR]);
    BiquadPair averages(sections_[kFastAverage], sections_[kSlowAverage]);
    CFilterSection optical = sections_[kOpticalEnvelope];
    NoiseGenerator noise = noise_;
    ChainSmoothers smoothers = smoothers_;
    // The host's values are taken once a chunk: a change lands within 64 samples.
    smoothers.aimGains(controls);
    const double seconds = controls.timeConstantSeconds;
    const ChainSmoothers atStart = smoothers;
    SmoothedFrames smoothed;
    smoothers.run(smoothed, frames);
    const double* driveGain = smoothed.driveGain;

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
    // The attack maps of a group of frames at a time, in vectors, when the first frame of the
    // group needs one: after a reset every frame attacks for a while.
    AttackMapGroup attackMaps;
    int attackGroup = -1;
    for (int i = 0; i < n; ++i) {
        const double p = power[i];
        const double b0 = envelopeDesign.b0[i];
        const double a1 = envelopeDesign.a1[i];
        const double a2 = envelopeDesign.a2[i];
        if (envelope < p) {
            const int group = i / kKernelLanes * kKernelLanes;
            if (group != attackGroup) {
                kernels_.attackMaps(envelopeDesign, group, attackMaps);
                attackGroup = group;
            }
            const AttackMapOf<double> map = attackMaps.at(i - group);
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

    if (atStart.steady()) {
        // The gain curve, and the meter.
        const int ratio = atStart.ratio().aimed();
        alignas(32) double gain[kChunkFrames];
        kernels_.gainCurve(ratio, envelopes, gain, n);
        for (int i = 0; i < n; ++i) {
            m = meter.tickShortFeedback(gain[i]);
            xL[i] = gain[i] * xL[i];
            xR[i] = gain[i] * xR[i];
        }

        // The valve stage, and the output gains.
        if (atStart.valve().up()) {
            padToKernelLanes(xL, n);
            padToKernelLanes(xR, n);
            kernels_.valve(xL, n, kValveScales[ratio]);
            kernels_.valve(xR, n, kValveScales[ratio]);
        }
        const double* outputPerDrive = smoothed.outputPerDrive;
        for (int i = 0; i < n; ++i) {
            out0[i] = static_cast<T>(outputPerDrive[i] * xL[i]);
            out1[i] = static_cast<T>(outputPerDrive[i] * xR[i]);
        }
    } else {
        const double* x[2] = {xL, xR};
        m = fadeStages(atStart, smoothed, envelopes, x, in0, in1, out0, out1, n, meter);
    }

    sections_[kOpticalEnvelope] = optical;
    if (n < frames) [[unlikely]] {
        // The detector ran the whole chunk, but only the frames up to the poisoned one count: the
        // noise, the glides and the fades go only as far as those, and the sections' offsets flip
        // once per frame done (their history is cleared below).
        noise = noise_;
        for (int i = 0; i < 2 * n; ++i) {
            noise.next();
        }
        smoothers = atStart;
        smoothers.advance(n);
        for (Section s : {kSideHighPassL, kSideHighPassR, kFastAverage, kSlowAverage}) {
            sections_[s].denormalOffset *= n % 2 == 0 ? 1.0 : -1.0;
        }
    } else {
        highPass.store(sections_[kSideHighPassL], sections_[kSideHighPassR]);
        averages.store(sections_[kFastAverage], sections_[kSlowAverage]);
    }
    noise_ = noise;
    smoothers_ = smoothers;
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

// The gain curve, the valve stage and the output gains while a change fades: each Ratio position
// the output takes part of gives its gain and its gained signal (through the valve stage as far as
// the valve fade has come); the positions are mixed by the Ratio fade, and the result with the dry
// input by the process fade. Answers the meter's value.
template <typename T>
double CompressorEngine::fadeStages(const ChainSmoothers& smoothers, const SmoothedFrames& smoothed,
                                    const double* envelopes, const double* const x[2], const T* in0,
                                    const T* in1, T* out0, T* out1, int n, CFilterSection& meter) {
    const SteppedFade& ratio = smoothers.ratio();
    const int positions[2] = {smoothed.ratioMoves ? ratio.at(false) : ratio.aimed(),
                              ratio.at(true)};
    const int ends = smoothed.ratioMoves ? 2 : 1;
    const bool valve = smoothed.valveMoves || smoothers.valve().up();
    alignas(32) double gain[2][kChunkFrames];
    alignas(32) double y[2][2][kChunkFrames];
    for (int e = 0; e < ends; ++e) {
        kernels_.gainCurve(positions[e], envelopes, gain[e], n);
        for (int c = 0; c < 2; ++c) {
            double* gained = y[e][c];
            for (int i = 0; i < n; ++i) {
                gained[i] = gain[e][i] * x[c][i];
            }
            if (valve) {
                alignas(32) double shaped[kChunkFrames];
                std::copy_n(gained, n, shaped);
                padToKernelLanes(shaped, n);
                kernels_.valve(shaped, n, kValveScales[positions[e]]);
                for (int i = 0; i < n; ++i) {
                    gained[i] = smoothed.valveMoves ? mixed(gained[i], shaped[i], smoothed.valve[i])
                                                    : shaped[i];
                }
            }
        }
    }

    const T* dry[2] = {in0, in1};
    T* out[2] = {out0, out1};
    double m = 0.0;
    for (int i = 0; i < n; ++i) {
        double g = gain[0][i];
        double wet[2] = {y[0][0][i], y[0][1][i]};
        if (smoothed.ratioMoves) {
            g = mixed(g, gain[1][i], smoothed.ratio[i]);
            for (int c = 0; c < 2; ++c) {
                wet[c] = mixed(wet[c], y[1][c][i], smoothed.ratio[i]);
            }
        }
        const double drySample[2] = {static_cast<double>(dry[0][i]),
                                     static_cast<double>(dry[1][i])};
        for (int c = 0; c < 2; ++c) {
            wet[c] *= smoothed.outputPerDrive[i];
            if (smoothed.processedMoves) {
                wet[c] = mixed(drySample[c], wet[c], smoothed.processed[i]);
            }
        }
        // The meter sees the gain the output takes, 1 where it is the dry input.
        m = meter.tickShortFeedback(smoothed.processedMoves ? mixed(1.0, g, smoothed.processed[i])
                                                            : g);
        out[0][i] = static_cast<T>(wet[0]);
        out[1][i] = static_cast<T>(wet[1]);
    }
    return m;
}
