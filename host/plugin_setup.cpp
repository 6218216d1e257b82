/*
 * Reads and sets the plug-in's programs and parameters from what a user types. A program is found
 * by number or by name, ignoring case. A parameter is set by name with either a normalised value
 * or one of its display texts. The texts are found by probing the whole range with parameterSteps,
 * and a numeric text may snap to the nearest step. Failures come back as text that lists the valid
 * choices.
 */
#include "host/plugin_setup.h"

#include "engine/parameter_ids.h"
#include "host/hosted_plugin.h"
#include "presets/preset_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace {

// Display steps are found by probing the middle of each of this many intervals. 1200 is a multiple
// of twice every step count the plug-in shows (2, 6, 20, 40 and 60 intervals), so the boundaries
// between steps fall between probes, never on one where a 32-bit value could fall either side,
// and each step's middle is exactly the middle of its probes.
constexpr int kProbeIntervals = 1200;

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) {
            // Only ASCII letters are folded; every other byte must match exactly.
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
        };
        return lower(x) == lower(y);
    });
}

std::string_view trimmed(std::string_view text) {
    // Only spaces are trimmed, and text of nothing but spaces gives an empty view.
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The whole text as a finite number, or nothing.
std::optional<double> numberIn(std::string_view text) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Anything before or after the number, a leading '+', or an infinite or NaN value rejects the
    // whole text: '3 dB' and ' 3' both give nothing.
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// The index of the parameter called name in any case; when there is none, names lists them all.
std::optional<VstInt32> parameterNamed(HostedPlugin& plugin, std::string_view name,
                                       std::string& names) {
    for (VstInt32 i = 0; i < plugin.record().numParams; ++i) {
        const std::string text = plugin.text(effGetParamName, i);
        const std::string_view parameter = trimmed(text);
        // Blank names are neither matched nor listed.
        if (parameter.empty()) {
            continue;
        }
        if (equalIgnoringCase(parameter, name)) {
            return i;
        }
        // The list grows as the search goes; it is complete only when no match ends the search
        // early.
        names += (names.empty() ? "" : ", ") + std::string(parameter);
    }
    return std::nullopt;
}

bool showsNumbers(const std::vector<ParameterStep>& steps) {
    return std::all_of(steps.begin(), steps.end(), [](const ParameterStep& step) {
        return numberIn(trimmed(step.display)).has_value();
    });
}

// Of steps that all show numbers, the one nearest to value, when value lies within their range.
std::optional<ParameterStep> nearestNumericStep(const std::vector<ParameterStep>& steps,
                                                double value) {
    const auto numberOf = [](const ParameterStep& step) {
        return *numberIn(trimmed(step.display));
    };
    // Needs a nonempty list whose every display is a number, which the caller checks with
    // showsNumbers first.
    const auto [lowest, highest] = std::minmax_element(
        steps.begin(), steps.end(),
        [&](const ParameterStep& a, const ParameterStep& b) { return numberOf(a) < numberOf(b); });
    // Values outside the shown range are refused, not clamped: 15 against steps from 0 to 10 gives
    // nothing.
    if (value < numberOf(*lowest) || value > numberOf(*highest)) {
        return std::nullopt;
    }
    // On a tie the earlier step wins, since min_element keeps the first smallest.
    return *std::min_element(
        steps.begin(), steps.end(), [&](const ParameterStep& a, const ParameterStep& b) {
            return std::fabs(numberOf(a) - value) < std::fabs(numberOf(b) - value);
        });
}

std::string validValues(const std::vector<ParameterStep>& steps) {
    if (showsNumbers(steps)) {
        // front and back are the steps at the bottom and the top of the normalised range, given as
        // the range's ends.
        return "a display value from " + steps.front().display + " to " + steps.back().display +
               " (the nearest of " + std::to_string(steps.size()) + " steps)";
    }
    std::string list;
    for (const ParameterStep& step : steps) {
        list += (list.empty() ? "" : ", ") + std::string(trimmed(step.display));
    }
    return "one of " + list;
}

} // namespace

int findProgram(const std::vector<FileRecord>& programs, const std::string& which) {
    int number = 0;
    const auto [end, error] = std::from_chars(which.data(), which.data() + which.size(), number);
    // A whole-number text never falls back to names: one out of range gives -1. An empty text, or
    // one with anything after the digits, is looked up by name.
    if (!which.empty() && error == std::errc{} && end == which.data() + which.size()) {
        return number >= 0 && number < static_cast<int>(programs.size()) ? number : -1;
    }
    for (std::size_t i = 0; i < programs.size(); ++i) {
        if (equalIgnoringCase(which, programs[i].name)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void setProgramName(HostedPlugin& plugin, std::string name) {
    // Taken by value so data() gives a writable pointer of its own to pass.
    plugin.dispatch(effSetProgramName, 0, 0, name.data());
}

FileRecord currentRecord(HostedPlugin& plugin) {
    FileRecord record;
    record.name = plugin.text(effGetProgramName);
    for (int i = 0; i < kNumParams; ++i) {
        record.values[i] = plugin.getParameter(i);
    }
    return record;
}

void loadFileRecord(HostedPlugin& plugin, const FileRecord& record) {
    for (int i = 0; i < kNumParams; ++i) {
        plugin.setParameter(i, record.values[i]);
    }
    setProgramName(plugin, record.name);
}

std::vector<ParameterStep> parameterSteps(HostedPlugin& plugin, VstInt32 index) {
    const float previous = plugin.getParameter(index);
    std::vector<ParameterStep> steps;
    int first = 0;
    // A run of probes that show the same text is represented by its middle; the first and the
    // last run by the ends of the range.
    const auto closeRun = [&](int last) {
        // With 1200 intervals, a run from probe 600 to 659 gets (600+659+1)/2400 = 0.525, the
        // middle of its span from 0.5 to 0.55. A run that starts at probe 0 is pinned to 0, and
        // one that ends at 1199 is pinned to 1.
        steps.back().value = first == 0 ? 0.0f
                             : last == kProbeIntervals - 1
                                 ? 1.0f
                                 : static_cast<float>((first + last + 1) / (2.0 * kProbeIntervals));
    };
    for (int i = 0; i < kProbeIntervals; ++i) {
        // Each probe sits at the middle of its interval: probe 0 at 0.5/1200.
        plugin.setParameter(index, static_cast<float>((i + 0.5) / kProbeIntervals));
        std::string display = plugin.text(effGetParamDisplay, index);
        // A change of text closes the run before it; a text that comes back later in the range
        // starts a new step of its own.
        if (steps.empty() || display != steps.back().display) {
            if (!steps.empty()) {
                closeRun(i - 1);
            }
            steps.push_back({std::move(display), 0.0f});
            first = i;
        }
    }
    // The last run is closed here, since no change of text follows it.
    closeRun(kProbeIntervals - 1);
    // Probing moves the parameter, so its value is put back.
    plugin.setParameter(index, previous);
    return steps;
}

bool loadProgram(HostedPlugin& plugin, const std::vector<FileRecord>& programs,
                 const std::string& which, const std::string& where, std::string& error) {
    const int chosen = findProgram(programs, which);
    if (chosen < 0) {
        error = where + " has no program '" + which + "' (programs 0 to " +
                std::to_string(programs.size() - 1) + " by number or name)";
        return false;
    }
    loadFileRecord(plugin, programs[chosen]);
    return true;
}

bool setNamedParameter(HostedPlugin& plugin, const std::string& assignment, std::string& error) {
    const std::size_t equals = assignment.find('=');
    if (equals == std::string::npos) {
        error = "--set needs NAME=VALUE, got '" + assignment + "'";
        return false;
    }
    const std::string name = assignment.substr(0, equals);
    const std::string text = assignment.substr(equals + 1);
    std::string names;
    const std::optional<VstInt32> index = parameterNamed(plugin, name, names);
    if (!index) {
        error = "--set: unknown parameter '" + name + "'; the parameters are " + names;
        return false;
    }
    const std::optional<double> number = numberIn(text);
    // A number from 0 to 1 is always taken as a normalised value, even when the display shows
    // numbers, so '1' sets the top of the range rather than a display of 1.
    if (number && *number >= 0.0 && *number <= 1.0) {
        plugin.setParameter(*index, static_cast<float>(*number));
        return true;
    }
    // Otherwise the text is compared with every display text, ignoring case and surrounding
    // spaces.
    const std::vector<ParameterStep> steps = parameterSteps(plugin, *index);
    for (const ParameterStep& step : steps) {
        if (equalIgnoringCase(trimmed(step.display), trimmed(text))) {
            plugin.setParameter(*index, step.value);
            return true;
        }
    }
    // A number that matches no text exactly snaps to the nearest step, such as 4.2 to a step
    // showing 4, but only when every step shows a number.
    const auto nearest =
        number && showsNumbers(steps) ? nearestNumericStep(steps, *number) : std::nullopt;
    if (nearest) {
        plugin.setParameter(*index, nearest->value);
        return true;
    }
    error = "--set " + name + ": no value '" + text + "'; give a normalised value from 0 to 1 or " +
            validValues(steps);
    return false;
}

bool setNamedParameters(HostedPlugin& plugin, const std::vector<std::string>& assignments,
                        std::string& error) {
    for (const std::string& assignment : assignments) {
        // Stops at the first failure, with the assignments before it still applied.
        if (!setNamedParameter(plugin, assignment, error)) {
            return false;
        }
    }
    return true;
}
