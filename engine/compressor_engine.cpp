#include "engine/compressor_engine.h"

#include "engine/biquad_pair.h"
#include "engine/chain_constants.h"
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

// Zero when both arguments are finite, NaN otherwise (x - x is NaN for an infinity or a NaN), so
// one comparison covers them both and no sum can overflow.
double nonFiniteProbe(double a, double b) {
    return (a - a) + (b - b);
}

// The envelope's cut-off in Hz from the floored fast and slow power averages and the time
// constant in seconds (one double, or each lane of a pair).
template <class V> [[gnu::always_inline]] inline V envelopeCutoffHz(V fast, V slow, V seconds) {
    const V u = kAverageRatioWeight * fast / slow;
    const V speed = kSpeedRange * u / (u + 1.0) + kSlowestSpeed;
    return kCutoffPerTime * speed / seconds;
}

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
      driveGain_(values.driveTarget.load(kRelaxed)),
      outputGain_(values.outputTarget.load(kRelaxed)), smoothingOffset_(kSmoothingOffset),
      envelope_(kEnvelopeAtRest) {
    sections_[kMeterSmoother].rest(1.0);
}

void CompressorEngine::settleGains() {
    driveGain_ = values_.driveTarget.load(kRelaxed);
    outputGain_ = values_.outputTarget.load(kRelaxed);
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

    smoothingOffset_ = kSmoothingOffset;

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

// The chain runs in passes over a chunk of frames: the glides, the noise and the detector; the
// envelope's coefficients; the envelope's serial recursion alone; the gain curve and the meter;
// the valve stage and the output gains. Apart from the recursions, no frame of a pass waits for
// the one before, so the processor overlaps them, and the independent ones go two to a register.
// Every value is computed by the same operations in the same order as in a frame-by-frame loop,
// so the result is the same to the bit.
template <typename T, bool Valve>
int CompressorEngine::compressChunk(const T* in0, const T* in1, T* out0, T* out1, int frames,
                                    int ratio) {
    // The state is worked on in local copies: the outputs could otherwise alias any of it, and
    // every frame would reload it all.
    BiquadPair highPass(sections_[kSideHighPassL], sections_[kSideHighPassR]);
    BiquadPair averages(sections_[kFastAverage], sections_[kSlowAverage]);
    CFilterSection optical = sections_[kOpticalEnvelope];
    NoiseGenerator noise = noise_;
    double d = smoothingOffset_;
    double drive = driveGain_;
    double output = outputGain_;

    double xL[kChunkFrames], xR[kChunkFrames], power[kChunkFrames];
    double inverseDrive[kChunkFrames], outputGain[kChunkFrames];
    double fastAverage[kChunkFrames], slowAverage[kChunkFrames], timeConstant[kChunkFrames];
    // A non-finite input sample (or an overflow) would poison the detector for ever. It shows in
    // the averages (a non-finite power makes the fast average non-finite) or, from a time constant
    // that is not a number, in the envelope's coefficients; the chunk then ends with that frame,
    // after which the detector is put back to its suspended state.
    bool poisoned = false;
    int n = 0;
    while (n < frames && !poisoned) {
        // Drive and output glide toward their targets, 1000 samples' time constant.
        d = -d;
        drive = ((values_.driveTarget.load(kRelaxed) - drive) * kGlideStep + d) + drive;
        inverseDrive[n] = 1.0 / drive;
        output = (d + kGlideStep * (values_.outputTarget.load(kRelaxed) - output)) + output;
        outputGain[n] = output;

        const double nL = noise.next();
        xL[n] = drive * static_cast<double>(in0[n]) + nL;
        const double nR = noise.next();
        xR[n] = drive * static_cast<double>(in1[n]) + nR;

        // Detector: stereo-linked power of the high-passed, driven signal, and its fast and slow
        // averages.
        const DoublePair h = highPass.tick(DoublePair{xL[n], xR[n]});
        const double p = (h[1] * h[1] + h[0] * h[0]) * kPowerWeight;
        power[n] = p;
        const DoublePair averaged = averages.tick(DoublePair{p, p});
        fastAverage[n] = averaged[0] < kAverageFloor ? kAverageFloor : averaged[0];
        slowAverage[n] = averaged[1] < kAverageFloor ? kAverageFloor : averaged[1];
        const double seconds = values_.timeConstant.load(kRelaxed);
        timeConstant[n] = seconds;
        poisoned = nonFiniteProbe(averaged[0], averaged[1]) != 0.0 || seconds != seconds;
        ++n;
    }

    // The optical cell's program dependence: the ratio of the fast to the slow power average
    // moves the envelope's cut-off. No frame here depends on another.
    CFilterSection::LowPassDesign envelopeDesign[kChunkFrames];
    double cutoffHz = optical.frequency;
    int frame = 0;
    // Two frames at a time in the two lanes, while both angles are in the range of the series.
    for (; frame + 1 < n; frame += 2) {
        const int i = frame;
        const DoublePair fast{fastAverage[i], fastAverage[i + 1]};
        const DoublePair slow{slowAverage[i], slowAverage[i + 1]};
        const DoublePair seconds{timeConstant[i], timeConstant[i + 1]};
        const DoublePair cutoff = envelopeCutoffHz(fast, slow, seconds);
        const DoublePair w = optical.retuneAngle(cutoff);
        if (w[0] <= kSinCosSeriesLimitRadians && w[1] <= kSinCosSeriesLimitRadians) {
            const auto design = CFilterSection::lowPassAt(sinCosSeries(w), optical.q);
            envelopeDesign[i] = {design.a0[0], design.a1[0], design.a2[0], design.b0[0],
                                 design.b1[0]};
            envelopeDesign[i + 1] = {design.a0[1], design.a1[1], design.a2[1], design.b0[1],
                                     design.b1[1]};
        } else {
            envelopeDesign[i] = optical.lowPassDesign(cutoff[0]);
            envelopeDesign[i + 1] = optical.lowPassDesign(cutoff[1]);
        }
        cutoffHz = cutoff[1];
    }
    if (frame < n) {
        cutoffHz = envelopeCutoffHz(fastAverage[frame], slowAverage[frame], timeConstant[frame]);
        envelopeDesign[frame] = optical.lowPassDesign(cutoffHz);
    }
    optical.frequency = cutoffHz;

    CFilterSection meter = sections_[kMeterSmoother];
    const double valve = kValveScales[ratio].scale;
    const double inverseValve = kValveScales[ratio].inverse;
    double envelope = envelope_;
    double m = 0.0;
    // The envelope's serial recursion.
    double level[kChunkFrames];
    for (int i = 0; i < n; ++i) {
        optical.setLowPass(envelopeDesign[i]);
        const double p = power[i];
        // Attack: ten envelope steps per frame while the power rises above the envelope.
        if (envelope < p) {
            envelope = optical.tick4(p);
            envelope = optical.tick4(p);
            envelope = optical.tick(p);
        }
        envelope = optical.tick(p);
        if (envelope < kEnvelopeFloor) {
            envelope = kEnvelopeFloor;
        }
        level[i] = envelope;
    }

    // The gain curve, two frames at a time in the two lanes, and the meter.
    for (int i = 0; i < n; i += 2) {
        const int next = i + 1 < n ? i + 1 : i;
        const DoublePair g =
            ratioGain(ratio, DoublePair{std::sqrt(level[i]), std::sqrt(level[next])});
        for (int j = i; j <= next; ++j) {
            const double gain = g[j - i];
            m = meter.tick(gain);
            xL[j] = gain * xL[j];
            xR[j] = gain * xR[j];
        }
    }

    // The valve stage, both channels in the two lanes, and the output gains.
    for (int i = 0; i < n; ++i) {
        DoublePair y{xL[i], xR[i]};
        if constexpr (Valve) {
            y = valveShape(y, valve, inverseValve);
        }
        out0[i] = static_cast<T>(outputGain[i] * (inverseDrive[i] * y[0]));
        out1[i] = static_cast<T>(outputGain[i] * (inverseDrive[i] * y[1]));
    }

    highPass.store(sections_[kSideHighPassL], sections_[kSideHighPassR]);
    averages.store(sections_[kFastAverage], sections_[kSlowAverage]);
    sections_[kOpticalEnvelope] = optical;
    noise_ = noise;
    smoothingOffset_ = d;
    driveGain_ = drive;
    outputGain_ = output;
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
