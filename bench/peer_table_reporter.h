// The console report of the peer benchmark, followed by a table of the fastest run of each
// benchmark in ns per stereo frame and of our plug-in's cost as a multiple of each peer's, all
// from the same run of the same process.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class PeerTableReporter : public benchmark::ConsoleReporter {
public:
    // Rows are benchmark names without the block size; the peers are the rows our rows are
    // compared with. Benchmark names are "<row>/<block>".
    PeerTableReporter(std::vector<std::string> rows, std::vector<std::string> peers,
                      std::vector<int> blocks);

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    double best(const std::string& row, int block) const;

    std::vector<std::string> rows_;
    std::vector<std::string> peers_;
    std::vector<int> blocks_;
    std::map<std::string, double> bestNsPerFrame_;
};
