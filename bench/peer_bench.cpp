// Our plug-in beside the compressors users of open systems pick instead, in one process on one
// generated signal: x42 darc and Calf Compressor as LV2 plug-ins through lilv (at their default
// settings), and our plug-in binary through its VST entry point, as a host loads each. Every
// benchmark processes the whole signal in host blocks; the table at the end gives ns per stereo
// frame and our cost as a multiple of each peer's. Run it with scripts/bench.sh.
#include "bench/lv2_plugin.h"
#include "bench/peer_table_reporter.h"
#include "engine/parameter_ids.h"
#include "host/hosted_plugin.h"
#include "host/plugin_setup.h"
#include "host/test_signal.h"
#include "presets/program_records.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr double kRateHz = 44100.0;
constexpr double kSignalSeconds = 20.0;
const std::vector<int> kBlocks = {64, 512};

struct Peer {
    const char* row;
    const char* uri;
};
constexpr Peer kPeers[] = {
    {"x42 darc", "http://gareus.org/oss/lv2/darc#stereo"},
    {"Calf Compressor", "http://calf.sourceforge.net/plugins/Compressor"},
};

struct Mode {
    const char* name;
    float process;
};
constexpr Mode kModes[] = {{"Off", 0.0f}, {"Clear", 0.5f}, {"Valve", 1.0f}};

// The generated drum loop in both sample types.
struct Signal {
    std::vector<float> left, right;
    std::vector<double> leftDouble, rightDouble;
    long frames() const { return static_cast<long>(left.size()); }
};

const Signal& signal() {
    static const Signal s = [] {
        DrumLoop loop(kRateHz, kSignalSeconds, 2);
        Signal out;
        std::vector<double> interleaved(2 * 4096);
        while (const long frames = loop.fill(interleaved)) {
            for (long i = 0; i < frames; ++i) {
                out.leftDouble.push_back(interleaved[2 * i]);
                out.rightDouble.push_back(interleaved[2 * i + 1]);
            }
        }
        out.left.assign(out.leftDouble.begin(), out.leftDouble.end());
        out.right.assign(out.rightDouble.begin(), out.rightDouble.end());
        return out;
    }();
    return s;
}

// Runs `process(offset, frames)` over the whole signal in blocks, once per iteration.
template <typename Process> void overSignal(benchmark::State& state, int block, Process process) {
    const long total = signal().frames();
    for (auto _ : state) {
        for (long from = 0; from < total; from += block) {
            process(from, static_cast<int>(std::min<long>(block, total - from)));
        }
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_frame"] = benchmark::Counter(
        static_cast<double>(total),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void peer(benchmark::State& state, const Peer& peer, int block) {
    std::string error;
    const auto plugin = Lv2Plugin::load(peer.uri, kRateHz, block, error);
    if (!plugin) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<float> outLeft(block), outRight(block);
    const Signal& s = signal();
    overSignal(state, block, [&](long from, int frames) {
        plugin->run(s.left.data() + from, s.right.data() + from, outLeft.data(), outRight.data(),
                    frames);
    });
}

template <typename T> void ours(benchmark::State& state, const Mode& mode, int block) {
    std::string error;
    const auto plugin = HostedPlugin::load(executableDirectory() + AMBERLOW_PLUGIN_FILE, error);
    if (!plugin) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::vector<FileRecord> factory = factoryBankRecords();
    loadFileRecord(*plugin, factory[findProgram(factory, "Default")]);
    plugin->setParameter(kProcess, mode.process);
    plugin->dispatch(effSetSampleRate, 0, 0, nullptr, static_cast<float>(kRateHz));
    plugin->dispatch(effSetBlockSize, 0, block);
    plugin->dispatch(effMainsChanged, 0, 1);

    AEffect& record = plugin->record();
    std::vector<T> outLeft(block), outRight(block);
    T* outputs[2] = {outLeft.data(), outRight.data()};
    const Signal& s = signal();
    overSignal(state, block, [&](long from, int frames) {
        if constexpr (sizeof(T) == sizeof(float)) {
            float* inputs[2] = {const_cast<float*>(s.left.data() + from),
                                const_cast<float*>(s.right.data() + from)};
            record.processReplacing(&record, inputs, outputs, frames);
        } else {
            double* inputs[2] = {const_cast<double*>(s.leftDouble.data() + from),
                                 const_cast<double*>(s.rightDouble.data() + from)};
            record.processDoubleReplacing(&record, inputs, outputs, frames);
        }
    });
    plugin->dispatch(effMainsChanged, 0, 0);
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> rows;
    std::vector<std::string> peerRows;
    for (const Peer& p : kPeers) {
        rows.push_back(p.row);
        peerRows.push_back(p.row);
        for (int block : kBlocks) {
            benchmark::RegisterBenchmark(
                (std::string(p.row) + "/" + std::to_string(block)).c_str(),
                [&p, block](benchmark::State& state) { peer(state, p, block); })
                ->Unit(benchmark::kMillisecond);
        }
    }
    for (const Mode& m : kModes) {
        for (const char* precision : {"float", "double"}) {
            const std::string row = std::string("Amberlow ") + m.name + " " + precision;
            rows.push_back(row);
            const bool single = precision[0] == 'f';
            for (int block : kBlocks) {
                benchmark::RegisterBenchmark((row + "/" + std::to_string(block)).c_str(),
                                             [&m, block, single](benchmark::State& state) {
                                                 single ? ours<float>(state, m, block)
                                                        : ours<double>(state, m, block);
                                             })
                    ->Unit(benchmark::kMillisecond);
            }
        }
    }
    benchmark::Initialize(&argc, argv);
    PeerTableReporter reporter(rows, peerRows, kBlocks);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
