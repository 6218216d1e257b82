// The console report of the peer benchmark, followed by one table per test signal of the fastest
// run of each benchmark in ns per stereo frame and of our plug-in's cost as a multiple of each
// peer's, all from the same run of the same process. Rows no benchmark ran for (a filter left them
// out) are not shown.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class PeerTableReporter : public benchmark::ConsoleReporter {
public:
    // Rows are benchmark names without the signal and block size; the peers are the rows our
    // rows are compared with. Benchmark names are "<row>/<signal>/<block>".
    PeerTableReporter(std::vector<std::string> rows, std::vector<std::string> peers,
                      std::vector<std::string> signals, std::vector<int> blocks);

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    // The fastest ns per frame, or 0 when the benchmark did not run.
    double best(const std::string& row, const std::string& signal, int block) const;
    void printTable(const std::string& signal) const;

    std::vector<std::string> rows_;
    std::vector<std::string> peers_;
    std::vector<std::string> signals_;
    std::vector<int> blocks_;
    std::map<std::string, double> bestNsPerFrame_;
};
