// Our plug-in beside the compressors users of open systems pick instead, in one process on the same
// generated signals: x42 darc and Calf Compressor as LV2 plug-ins through lilv (at their default
// settings), our plug-in binary through its VST entry point, and our LV2 build through lilv as the
// peers are, so that all compressors are also measured through the same host path. Every
// benchmark processes a whole signal (a drum loop, a pink-noise swell) in host blocks; the tables
// at the end give ns per stereo frame and our cost as a multiple of each peer's. Run it with
// scripts/bench.sh.
#include "bench/bench_signals.h"
#include "bench/lv2_plugin.h"
#include "bench/peer_table_reporter.h"
#include "engine/parameter_ids.h"
#include "host/hosted_plugin.h"
#include "host/plugin_setup.h"
#include "plugin/lv2/plugin_uris.h"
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

// Process as the VST parameter's normalised value and as the LV2 port's switch position; the
// other controls stay at the Default program's, which the LV2 ports' defaults are too.
struct Mode {
    const char* name;
    float process;
    float processPort;
};
constexpr Mode kModes[] = {{"Off", 0.0f, 0.0f}, {"Clear", 0.5f, 1.0f}, {"Valve", 1.0f, 2.0f}};

const std::vector<BenchSignal>& signals() {
    static const std::vector<BenchSignal> made = benchSignals(kRateHz, kSignalSeconds);
    return made;
}

// Runs `process(offset, frames)` over the whole signal in blocks, once per iteration.
template <typename Process>
void overSignal(benchmark::State& state, const BenchSignal& s, int block, Process process) {
    const long total = s.frames();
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

void runLv2(benchmark::State& state, Lv2Plugin& plugin, const BenchSignal& s, int block) {
    std::vector<float> outLeft(block), outRight(block);
    overSignal(state, s, block, [&](long from, int frames) {
        plugin.run(s.left.data() + from, s.right.data() + from, outLeft.data(), outRight.data(),
                   frames);
    });
}

void peer(benchmark::State& state, const Peer& peer, const BenchSignal& s, int block) {
    std::string error;
    const auto plugin = Lv2Plugin::load(peer.uri, kRateHz, block, error);
    if (!plugin) {
        state.SkipWithError(error.c_str());
        return;
    }
    runLv2(state, *plugin, s, block);
}

// Our LV2 build from the bundle in the build folder (not a copy installed elsewhere).
void oursLv2(benchmark::State& state, const Mode& mode, const BenchSignal& s, int block) {
    std::string error;
    const auto plugin =
        Lv2Plugin::load(amberlow::lv2::kPluginUri, kRateHz, block, error, AMBERLOW_LV2_BUNDLE);
    if (!plugin) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (!plugin->setControl("process", mode.processPort)) {
        state.SkipWithError("the LV2 build has no process port");
        return;
    }
    runLv2(state, *plugin, s, block);
}

// With `fading`, every block turns Process between Clear and Valve and Ratio between 3:1 and
// 10:1, each before the last change's fade has landed: every block runs the chain with its fades
// in flight (the valve stage and the gain curve for both positions), the costliest a change makes.
template <typename T>
void ours(benchmark::State& state, const Mode& mode, const BenchSignal& s, int block,
          bool fading = false) {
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
    bool flip = false;
    overSignal(state, s, block, [&](long from, int frames) {
        if (fading) {
            flip = !flip;
            plugin->setParameter(kProcess, flip ? 0.5f : 1.0f);
            plugin->setParameter(kRatio, flip ? 1.0f : 0.5f);
        }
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
    std::vector<std::string> signalNames;
    for (const BenchSignal& s : signals()) {
        signalNames.push_back(s.name);
    }
    // Each benchmark is "<row>/<signal>/<block>"; the body gets the signal and the block.
    const auto add = [](const std::string& row, auto body) {
        for (std::size_t which = 0; which < signals().size(); ++which) {
            for (int block : kBlocks) {
                const std::string name =
                    row + "/" + signals()[which].name + "/" + std::to_string(block);
                benchmark::RegisterBenchmark(name.c_str(), [body, which,
                                                            block](benchmark::State& state) {
                    body(state, signals()[which], block);
                })->Unit(benchmark::kMillisecond);
            }
        }
    };
    for (const Peer& p : kPeers) {
        rows.push_back(p.row);
        peerRows.push_back(p.row);
        add(p.row, [&p](benchmark::State& state, const BenchSignal& s, int block) {
            peer(state, p, s, block);
        });
    }
    for (const Mode& m : kModes) {
        for (const char* precision : {"float", "double"}) {
            const std::string row = std::string("Amberlow ") + m.name + " " + precision;
            rows.push_back(row);
            const bool single = precision[0] == 'f';
            add(row, [&m, single](benchmark::State& state, const BenchSignal& s, int block) {
                single ? ours<float>(state, m, s, block) : ours<double>(state, m, s, block);
            });
        }
    }
    for (const char* precision : {"float", "double"}) {
        const std::string row = std::string("Amberlow fading ") + precision;
        rows.push_back(row);
        const bool single = precision[0] == 'f';
        add(row, [single](benchmark::State& state, const BenchSignal& s, int block) {
            single ? ours<float>(state, kModes[2], s, block, true)
                   : ours<double>(state, kModes[2], s, block, true);
        });
    }
    // LV2 processes float only.
    for (const Mode& m : kModes) {
        const std::string row = std::string("Amberlow LV2 ") + m.name + " float";
        rows.push_back(row);
        add(row, [&m](benchmark::State& state, const BenchSignal& s, int block) {
            oursLv2(state, m, s, block);
        });
    }
    benchmark::Initialize(&argc, argv);
    PeerTableReporter reporter(rows, peerRows, signalNames, kBlocks);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
