/*
 * Passes every run on to the console reporter, keeping for each benchmark name the lowest
 * ns-per-frame counter seen, then prints one table per signal after the console's own final
 * output. Figures are looked up by joining a row, a signal and a block into the benchmark name. A
 * row is printed only if at least one of its blocks has a figure, and only rows not listed as
 * peers get ratio columns.
 */
#include "bench/peer_table_reporter.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr const char* kNsPerFrame = "ns_per_frame";

// Whether the run stopped with an error and measured nothing. Google Benchmark 1.8 renamed the
// flag (error_occurred became skipped); Debian 12 has 1.7 and Debian 13 has 1.9.
template <typename R> bool stoppedWithError(const R& run) {
    // The requires-expression picks the member at compile time. `skipped` counts as an error
    // whenever it differs from its value-initialised state.
    if constexpr (requires { run.skipped; }) {
        return run.skipped != decltype(run.skipped){};
    } else {
        return run.error_occurred;
    }
}

} // namespace

PeerTableReporter::PeerTableReporter(std::vector<std::string> rows, std::vector<std::string> peers,
                                     std::vector<std::string> signals, std::vector<int> blocks)
    : rows_(std::move(rows)), peers_(std::move(peers)), signals_(std::move(signals)),
      blocks_(std::move(blocks)) {}

void PeerTableReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        const auto counter = run.counters.find(kNsPerFrame);
        // Aggregate runs, failed runs and runs without the counter are left out of the table but
        // still reach the console.
        if (run.run_type != Run::RT_Iteration || stoppedWithError(run) ||
            counter == run.counters.end()) {
            continue;
        }
        const std::string name = run.benchmark_name();
        // The counter arrives as seconds per frame; for example, 5e-8 becomes 50 ns.
        const double ns = counter->second.value * 1e9;
        const auto found = bestNsPerFrame_.find(name);
        // Repetitions of the same benchmark keep the smallest figure.
        bestNsPerFrame_[name] = found == bestNsPerFrame_.end() ? ns : std::min(found->second, ns);
    }
    ConsoleReporter::ReportRuns(runs);
}

double PeerTableReporter::best(const std::string& row, const std::string& signal, int block) const {
    const auto found = bestNsPerFrame_.find(row + "/" + signal + "/" + std::to_string(block));
    // A missing name reads as 0, which printTable treats as "did not run".
    return found == bestNsPerFrame_.end() ? 0.0 : found->second;
}

void PeerTableReporter::Finalize() {
    // The base Finalize runs first, so the tables come after the console output.
    ConsoleReporter::Finalize();
    for (const std::string& signal : signals_) {
        printTable(signal);
    }
}

void PeerTableReporter::printTable(const std::string& signal) const {
    const auto ran = [&](const std::string& row) {
        return std::any_of(blocks_.begin(), blocks_.end(),
                           [&](int block) { return best(row, signal, block) > 0.0; });
    };
    if (std::none_of(rows_.begin(), rows_.end(), ran)) {
        return;
    }
    std::printf("\n%s: ns per stereo frame, fastest run of each (same process, same signal)\n",
                signal.c_str());
    std::printf("%-28s", "");
    for (int block : blocks_) {
        std::printf("  block %-5d", block);
    }
    for (const std::string& peer : peers_) {
        for (int block : blocks_) {
            std::printf("  /%s %d", peer.c_str(), block);
        }
    }
    std::printf("\n");
    for (const std::string& row : rows_) {
        if (!ran(row)) {
            continue;
        }
        std::printf("%-28s", row.c_str());
        for (int block : blocks_) {
            const double ns = best(row, signal, block);
            if (ns > 0.0) {
                std::printf("  %11.1f", ns);
            } else {
                std::printf("  %11s", "-");
            }
        }
        // Rows listed as peers get blank ratio columns, including a peer compared with itself.
        const bool ours = std::find(peers_.begin(), peers_.end(), row) == peers_.end();
        for (const std::string& peer : peers_) {
            for (int block : blocks_) {
                const double mine = best(row, signal, block);
                const double theirs = best(peer, signal, block);
                // Matches the header cell "/<peer> <block>". For "x42 darc" with block 64 it is 8
                // + 2 + 2 = 12 characters.
                const int width = static_cast<int>(peer.size() + std::to_string(block).size()) + 2;
                if (ours && mine > 0.0 && theirs > 0.0) {
                    // Our cost over the peer's at the same block, for example 30 ns against 60 ns
                    // prints 0.50.
                    std::printf("  %*.2f", width, mine / theirs);
                } else {
                    std::printf("  %*s", width, "");
                }
            }
        }
        std::printf("\n");
    }
}
