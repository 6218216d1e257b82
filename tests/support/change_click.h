// Whether a change while audio plays clicks, measured as a user hears it: a 1 kHz sine at -6 dBFS
// plays, one change comes between two blocks, and the output goes through a notch at 1 kHz, which
// leaves what the change adds around the tone. The click is how far the notched output rises in
// the time after the change above its steady level before and after, as a share of the output's
// peak. Shared by the tests that play through each build, with the changes they all make.
#pragma once

#include "engine/parameter_ids.h"
#include "presets/factory_programs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace change_click {

inline constexpr double kRateHz = 44100.0;
inline constexpr double kToneHz = 1000.0;
inline constexpr double kToneAmplitude = 0.5;
inline constexpr int kBlockFrames = 128;
// The change comes after a second (the detector has settled), and the output is looked at for
// half a second after it.
inline constexpr int kChangeFrame = 344 * kBlockFrames;
inline constexpr int kTotalFrames = kChangeFrame + 22050;
// The notch's quality: its stop band (-3 dB) is 250 Hz wide, so the tone's own level is gone and
// a step's broadband energy is not.
inline constexpr double kNotchQ = 0.7;
// How long after the change a click is looked for: a fade and the chunk it starts in, with room.
inline constexpr int kClickFrames = 1323;
// The steady levels: before the change, and once everything it set in motion has settled.
inline constexpr int kSteadyFrames = 4410;
inline constexpr int kSettledFrom = kChangeFrame + 17640;
// What the peers achieve, as the limit: 2 % of the output's peak.
inline constexpr double kMostClick = 0.02;

struct Setting {
    int parameter;
    float value;
};
using Settings = std::vector<Setting>;

// How a change reaches the effect: its parameters as a host sets them, a program chosen in the
// editor's program menu, or a memory slot recalled. Through a binary that offers no more than
// its parameters, the last two are their parameter changes, as the effect makes them.
enum class Way { Parameters, ProgramMenu, MemorySlot };

struct Change {
    std::string name;
    // Set before processing starts, and at the change.
    Settings before;
    Settings after;
    Way way = Way::Parameters;
    // The program menu's entry (a program number) for Way::ProgramMenu.
    int program = 0;
};

inline Settings programSettings(int program) {
    const FactoryProgram& p = factoryPrograms()[static_cast<std::size_t>(program)];
    Settings settings = {{kProcess, p.process},
                         {kRatio, p.ratio},
                         {kTime, p.time},
                         {kCompression, p.compression},
                         {kOutput, p.output}};
    for (int spare : {kSpare1, kSpare3, kSpare7, kSpare8, kSpare9, kSpare10, kSpare11}) {
        settings.push_back({spare, 0.0f});
    }
    return settings;
}

inline int programNamed(const std::string& name) {
    const auto& programs = factoryPrograms();
    for (std::size_t i = 0; i < programs.size(); ++i) {
        if (name == programs[i].name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Process between every pair of its positions, Ratio between its extremes and between
// neighbours, the default program to the heaviest factory program and back, and a memory slot
// recalled, each from the Default program's settings.
inline std::vector<Change> changes() {
    const int defaults = programNamed("Default");
    const int heaviest = programNamed("Hats Smasher");
    const char* modes[] = {"Off", "Clear", "Valve"};
    const float modeValues[] = {0.0f, 0.5f, 1.0f};
    std::vector<Change> all;
    for (int from = 0; from < 3; ++from) {
        for (int to = 0; to < 3; ++to) {
            if (from != to) {
                all.push_back({std::string("Process ") + modes[from] + " to " + modes[to],
                               {{kProcess, modeValues[from]}},
                               {{kProcess, modeValues[to]}}});
            }
        }
    }
    const std::pair<int, int> ratios[] = {{0, 6}, {6, 0}, {3, 4}, {4, 3}, {5, 6}};
    const char* ratioNames[] = {"1.2:1", "1.5:1", "2:1", "3:1", "4:1", "6:1", "10:1"};
    for (const auto& [from, to] : ratios) {
        all.push_back({std::string("Ratio ") + ratioNames[from] + " to " + ratioNames[to],
                       {{kRatio, static_cast<float>(from) / 6.0f}},
                       {{kRatio, static_cast<float>(to) / 6.0f}}});
    }
    for (const auto& [from, to] : {std::pair{defaults, heaviest}, std::pair{heaviest, defaults}}) {
        all.push_back({std::string("Program ") + factoryPrograms()[from].name + " to " +
                           factoryPrograms()[to].name,
                       programSettings(from), programSettings(to), Way::ProgramMenu, to});
    }
    all.push_back(
        {"Memory slot recalled",
         programSettings(defaults),
         {{kProcess, 0.5f}, {kRatio, 1.0f}, {kTime, 0.1f}, {kCompression, 0.8f}, {kOutput, 0.3f}},
         Way::MemorySlot});
    // The other controls at the Default program's settings.
    for (Change& change : all) {
        Settings full = programSettings(defaults);
        for (const Setting& s : change.before) {
            std::ranges::find(full, s.parameter, &Setting::parameter)->value = s.value;
        }
        change.before = full;
    }
    return all;
}

// The test tone, the same on both channels.
inline std::vector<float> tone() {
    std::vector<float> samples(kTotalFrames);
    for (int i = 0; i < kTotalFrames; ++i) {
        samples[static_cast<std::size_t>(i)] = static_cast<float>(
            kToneAmplitude * std::sin(2.0 * 3.141592653589793 * kToneHz * i / kRateHz));
    }
    return samples;
}

// Plays the tone through `process(in, out, frames)` (one channel of the output kept) in blocks,
// with `change()` called before the block at kChangeFrame.
inline std::vector<float> play(const std::function<void(const float*, float*, int)>& process,
                               const std::function<void()>& change) {
    const std::vector<float> in = tone();
    std::vector<float> out(in.size());
    for (int from = 0; from < kTotalFrames; from += kBlockFrames) {
        if (from == kChangeFrame) {
            change();
        }
        process(in.data() + from, out.data() + from, std::min(kBlockFrames, kTotalFrames - from));
    }
    return out;
}

struct Click {
    double peak;
    double steady;
    double after;
    // The rise above the steady level, as a share of the peak.
    double share() const { return (after - steady) / peak; }
};

// The output through a notch at kToneHz (a second-order section, as the usual cookbook designs
// it), measured around kChangeFrame.
inline Click measure(const std::vector<float>& output) {
    const double w = 2.0 * 3.141592653589793 * kToneHz / kRateHz;
    const double alpha = std::sin(w) / (2.0 * kNotchQ);
    const double a0 = 1.0 + alpha;
    const double b0 = 1.0 / a0, b1 = -2.0 * std::cos(w) / a0, b2 = b0;
    const double a1 = b1, a2 = (1.0 - alpha) / a0;
    std::vector<double> notched(output.size());
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (std::size_t i = 0; i < output.size(); ++i) {
        const double x = output[i];
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        notched[i] = y;
    }
    const auto most = [](const auto& v, int from, int to) {
        double m = 0.0;
        for (int i = from; i < to; ++i) {
            m = std::max(m, std::fabs(static_cast<double>(v[static_cast<std::size_t>(i)])));
        }
        return m;
    };
    Click click;
    click.peak = std::max(most(output, kChangeFrame - kSteadyFrames, kChangeFrame),
                          most(output, kSettledFrom, kTotalFrames));
    click.steady = std::max(most(notched, kChangeFrame - kSteadyFrames, kChangeFrame),
                            most(notched, kSettledFrom, kTotalFrames));
    click.after = most(notched, kChangeFrame, kChangeFrame + kClickFrames);
    return click;
}

inline void report(const std::string& build, const Change& change, const Click& click) {
    std::printf("%-8s %-40s click %6.3f %% of the peak (peak %.3f)\n", build.c_str(),
                change.name.c_str(), 100.0 * click.share(), click.peak);
}

} // namespace change_click
