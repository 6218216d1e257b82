#include "bench/peer_table_reporter.h"

#include <algorithm>
#include <cstdio>

namespace {
constexpr const char* kNsPerFrame = "ns_per_frame";
}

PeerTableReporter::PeerTableReporter(std::vector<std::string> rows, std::vector<std::string> peers,
                                     std::vector<int> blocks)
    : rows_(std::move(rows)), peers_(std::move(peers)), blocks_(std::move(blocks)) {}

void PeerTableReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        const auto counter = run.counters.find(kNsPerFrame);
        if (run.run_type != Run::RT_Iteration || run.error_occurred ||
            counter == run.counters.end()) {
            continue;
        }
        const std::string name = run.benchmark_name();
        const double ns = counter->second.value * 1e9;
        const auto found = bestNsPerFrame_.find(name);
        bestNsPerFrame_[name] = found == bestNsPerFrame_.end() ? ns : std::min(found->second, ns);
    }
    ConsoleReporter::ReportRuns(runs);
}

double PeerTableReporter::best(const std::string& row, int block) const {
    const auto found = bestNsPerFrame_.find(row + "/" + std::to_string(block));
    return found == bestNsPerFrame_.end() ? 0.0 : found->second;
}

void PeerTableReporter::Finalize() {
    ConsoleReporter::Finalize();
    std::printf("\nns per stereo frame, fastest run of each (same process, same signal)\n");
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
        std::printf("%-28s", row.c_str());
        for (int block : blocks_) {
            std::printf("  %11.1f", best(row, block));
        }
        const bool ours = std::find(peers_.begin(), peers_.end(), row) == peers_.end();
        for (const std::string& peer : peers_) {
            for (int block : blocks_) {
                const double theirs = best(peer, block);
                const std::string label = "/" + peer + " " + std::to_string(block);
                if (ours && theirs > 0.0) {
                    std::printf("  %*.2f", static_cast<int>(label.size()),
                                best(row, block) / theirs);
                } else {
                    std::printf("  %*s", static_cast<int>(label.size()), "");
                }
            }
        }
        std::printf("\n");
    }
}
