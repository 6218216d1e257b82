/*
 * Throttles a display that update is called for often: a call returns at once unless a refresh is
 * due. When one is due, it reports any new xruns on standard error, at most once per xrun
 * interval. When levels are shown, it rewrites one carriage-return line with the client's levels
 * and the plug-in's meter gain. endLine finishes a line left open, so later output and the end of
 * the process start on a fresh line.
 */
#include "host/live/live_console.h"

#include "host/hosted_plugin.h"
#include "host/live/jack_live_client.h"
#include "plugin/snapshot_request.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>

namespace {

constexpr std::chrono::milliseconds kRefreshInterval{250};
// A struggling system has xruns in bursts: a line at most this often says how many there were.
constexpr std::chrono::seconds kXrunReportInterval{2};
// Levels below this read as silence.
constexpr double kFloorDb = -99.9;

// Converts a linear level to decibels, held at the floor: 0.5 gives about -6.0, and zero or any
// negative level gives -99.9 without taking a logarithm of it.
double levelDb(double level) {
    return level > 0.0 ? std::fmax(20.0 * std::log10(level), kFloorDb) : kFloorDb;
}

} // namespace

// Levels are drawn only to a terminal, because each line starts with a carriage return to
// overwrite the one before.
LiveConsole::LiveConsole(bool quiet) : showLevels_(!quiet && isatty(STDOUT_FILENO)) {}

LiveConsole::~LiveConsole() {
    endLine();
}

void LiveConsole::update(const JackLiveClient& client, HostedPlugin& plugin) {
    const auto now = std::chrono::steady_clock::now();
    if (now < nextRefresh_) {
        return;
    }
    nextRefresh_ = now + kRefreshInterval;
    // Xruns that arrive inside the interval are counted later, not lost: xrunsReported_ stays
    // behind, so 3 then 4 more gives one line of '4 xruns (7 so far)'.
    if (const long xruns = client.xruns(); xruns != xrunsReported_ && now >= nextXrunReport_) {
        nextXrunReport_ = now + kXrunReportInterval;
        // The level line is ended first so the message does not land in the middle of it.
        endLine();
        std::fprintf(stderr, "amberlow live: %ld xrun%s (%ld so far)\n", xruns - xrunsReported_,
                     xruns - xrunsReported_ == 1 ? "" : "s", xruns);
        xrunsReported_ = xruns;
    }
    if (!showLevels_) {
        return;
    }
    double meterGain = 1.0;
    // The starting 1.0 shows as no reduction unless the plug-in writes a smaller gain into it.
    plugin.dispatch(effVendorSpecific, kMeterGainRequest, 0, &meterGain);
    const LiveLevels::Reading levels = client.levels();
    // Reduction prints as a positive number: a meter gain of 0.5 shows 6.0 dB, and a gain of 1.0
    // or more shows 0.0.
    std::printf("\rin %6.1f dBFS peak %6.1f   reduction %5.1f dB   out %6.1f dBFS peak %6.1f ",
                levelDb(levels.inputRms), levelDb(levels.inputPeak),
                meterGain < 1.0 ? -levelDb(meterGain) : 0.0, levelDb(levels.outputRms),
                levelDb(levels.outputPeak));
    std::fflush(stdout);
    lineShown_ = true;
}

void LiveConsole::endLine() {
    if (lineShown_) {
        std::putchar('\n');
        std::fflush(stdout);
        lineShown_ = false;
    }
}
