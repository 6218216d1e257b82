// What a host must budget for: the cost of single blocks rather than the average. Our plug-in
// (the VST binary in float and double, the LV2 build through lilv) and x42 darc through lilv, on
// the same signals in one process: every block of a whole signal timed alone, three passes, giving
// the median, 99th and 99.9th percentile cost per frame; the first block after a re-activation (VST
// suspend and resume, LV2 deactivate and activate) and a block holding a NaN, each as a multiple of
// the median block. Run it with scripts/bench.sh.
#include "bench/bench_signals.h"
#include "bench/lv2_plugin.h"
#include "engine/parameter_ids.h"
#include "host/hosted_plugin.h"
#include "host/plugin_setup.h"
#include "plugin/lv2/plugin_uris.h"
#include "presets/program_records.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kRateHz = 44100.0;
constexpr double kSignalSeconds = 20.0;
// Block sizes in frames. main builds a fresh subject for every row and block, so each block size
// starts from a newly loaded plug-in.
constexpr int kBlocks[] = {32, 64, 512};
constexpr int kPasses = 3;
// Re-activations and NaN blocks timed per case; their median is reported.
constexpr int kEvents = 301;
constexpr const char* kDarcUri = "http://gareus.org/oss/lv2/darc#stereo";

// One compressor as a host drives it: blocks from given positions of the signal, optionally with a
// NaN as the block's first sample, and a re-activation.
class Subject {
public:
    virtual ~Subject() = default;
    // `from + frames` must stay within the signal, and `frames` must not exceed the block size the
    // subject was built with, because the NaN copy buffers hold exactly one block.
    virtual void process(const BenchSignal& s, long from, int frames, bool nan) = 0;
    virtual void reactivate() = 0;
};

template <typename T> class VstSubject : public Subject {
public:
    // The Default factory program, Process, the sample rate and the block size are all set while
    // the plug-in is still switched off. effMainsChanged 1 then switches it on, and the destructor
    // switches it off again.
    VstSubject(std::unique_ptr<HostedPlugin> plugin, float process, int block)
        : plugin_(std::move(plugin)), outLeft_(block), outRight_(block), nanLeft_(block),
          nanRight_(block) {
        const std::vector<FileRecord> factory = factoryBankRecords();
        loadFileRecord(*plugin_, factory[findProgram(factory, "Default")]);
        plugin_->setParameter(kProcess, process);
        plugin_->dispatch(effSetSampleRate, 0, 0, nullptr, static_cast<float>(kRateHz));
        plugin_->dispatch(effSetBlockSize, 0, block);
        plugin_->dispatch(effMainsChanged, 0, 1);
    }
    ~VstSubject() override { plugin_->dispatch(effMainsChanged, 0, 0); }

    void process(const BenchSignal& s, long from, int frames, bool nan) override {
        const auto& left = pick<T>(s.left, s.leftDouble);
        const auto& right = pick<T>(s.right, s.rightDouble);
        // Points straight into the shared signal at `from`. The VST process calls take non-const
        // pointers, hence the cast.
        T* inputs[2] = {const_cast<T*>(left.data() + from), const_cast<T*>(right.data() + from)};
        // The block is copied into scratch buffers so the shared signal is left unchanged for the
        // other rows and passes. Only the first left sample becomes NaN.
        if (nan) {
            std::copy_n(inputs[0], frames, nanLeft_.begin());
            std::copy_n(inputs[1], frames, nanRight_.begin());
            nanLeft_[0] = std::numeric_limits<T>::quiet_NaN();
            inputs[0] = nanLeft_.data();
            inputs[1] = nanRight_.data();
        }
        T* outputs[2] = {outLeft_.data(), outRight_.data()};
        AEffect& record = plugin_->record();
        // The type's size decides at compile time which entry point runs: float goes to
        // processReplacing, double to processDoubleReplacing.
        if constexpr (sizeof(T) == sizeof(float)) {
            record.processReplacing(&record, inputs, outputs, frames);
        } else {
            record.processDoubleReplacing(&record, inputs, outputs, frames);
        }
    }
    void reactivate() override {
        // Off then on, as the bench's suspend and resume. The next process call is the one
        // measured as the first block.
        plugin_->dispatch(effMainsChanged, 0, 0);
        plugin_->dispatch(effMainsChanged, 0, 1);
    }

private:
    template <typename U>
    static const std::vector<U>& pick(const std::vector<float>& f, const std::vector<double>& d) {
        if constexpr (sizeof(U) == sizeof(float)) {
            return f;
        } else {
            return d;
        }
    }

    std::unique_ptr<HostedPlugin> plugin_;
    // The outputs are written and never read. All four buffers hold one block.
    std::vector<T> outLeft_, outRight_, nanLeft_, nanRight_;
};

class Lv2Subject : public Subject {
public:
    Lv2Subject(std::unique_ptr<Lv2Plugin> plugin, int block)
        : plugin_(std::move(plugin)), outLeft_(block), outRight_(block), nanLeft_(block),
          nanRight_(block) {}

    void process(const BenchSignal& s, long from, int frames, bool nan) override {
        const float* left = s.left.data() + from;
        const float* right = s.right.data() + from;
        if (nan) {
            std::copy_n(left, frames, nanLeft_.begin());
            std::copy_n(right, frames, nanRight_.begin());
            nanLeft_[0] = std::numeric_limits<float>::quiet_NaN();
            left = nanLeft_.data();
            right = nanRight_.data();
        }
        // The LV2 path is float only, so only the float vectors of the signal are used.
        plugin_->run(left, right, outLeft_.data(), outRight_.data(), frames);
    }
    void reactivate() override { plugin_->reactivate(); }

private:
    std::unique_ptr<Lv2Plugin> plugin_;
    std::vector<float> outLeft_, outRight_, nanLeft_, nanRight_;
};

struct Figures {
    double median = 0.0, p99 = 0.0, p999 = 0.0, firstBlock = 0.0, nanBlock = 0.0;
};

// Converts to whole nanoseconds and divides by the frame count. For example, 3200 ns for a
// 64-frame block gives 50 ns per frame.
double nsPerFrame(std::chrono::steady_clock::duration d, int frames) {
    return static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(d).count()) /
           frames;
}

double percentile(std::vector<double> values, double p) {
    // The index is p × (n − 1), truncated. With 1000 values and p = 0.999 it is 998, the second
    // largest. `values` must not be empty. It is taken by copy, so the caller's order survives
    // nth_element.
    const auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<long>(at), values.end());
    return values[at];
}

// Times one block from `from`; a block the signal's end cuts short is not timed.
double timedBlock(Subject& subject, const BenchSignal& s, long from, int block, bool nan) {
    // Only the single process call lies between the two clock reads.
    const auto start = std::chrono::steady_clock::now();
    subject.process(s, from, block, nan);
    return nsPerFrame(std::chrono::steady_clock::now() - start, block);
}

Figures measure(Subject& subject, const BenchSignal& s, int block) {
    // The remainder is dropped. At 44100 Hz for 20 s there are 882000 frames; a 512-frame block
    // gives 1722 whole blocks, or 5166 timings over three passes.
    const long whole = s.frames() / block;
    std::vector<double> costs;
    costs.reserve(static_cast<std::size_t>(whole * kPasses));
    // The same subject runs all passes back to back, so its state carries over from one pass to
    // the next.
    for (int pass = 0; pass < kPasses; ++pass) {
        for (long b = 0; b < whole; ++b) {
            costs.push_back(timedBlock(subject, s, b * block, block, false));
        }
    }
    Figures f;
    f.median = percentile(costs, 0.5);
    f.p99 = percentile(costs, 0.99);
    f.p999 = percentile(costs, 0.999);
    // The events land on positions spread over the signal, each after a few steady blocks.
    std::vector<double> first, nan;
    // With 1722 whole blocks, the stride is 1722 / 301 = 5. Event positions run 0, 5, …, 1500,
    // under the modulus of 1718.
    const long stride = std::max(1L, whole / kEvents);
    for (int e = 0; e < kEvents; ++e) {
        // The modulus keeps `at` at most whole − 5, so the blocks up to at + 4 all lie inside the
        // whole blocks.
        const long at = (e * stride) % std::max(1L, whole - 4);
        subject.reactivate();
        first.push_back(timedBlock(subject, s, at * block, block, false));
        // Two untimed blocks follow the re-activation, then the NaN block is timed, then one more
        // untimed block runs before the next event's re-activation.
        for (long b = at + 1; b < at + 3; ++b) {
            subject.process(s, b * block, block, false);
        }
        nan.push_back(timedBlock(subject, s, (at + 3) * block, block, true));
        subject.process(s, (at + 4) * block, block, false);
    }
    // Both figures are ratios to the steady median. A first-block median of 200 ns against a
    // steady median of 50 ns prints as 4.00x.
    f.firstBlock = percentile(first, 0.5) / f.median;
    f.nanBlock = percentile(nan, 0.5) / f.median;
    return f;
}

struct Row {
    std::string name;
    // Returns null, with `error` filled in, when the plug-in cannot be loaded or set up. main then
    // prints "not measured" for that row.
    std::function<std::unique_ptr<Subject>(int block, std::string& error)> make;
};

template <typename T> Row vstRow(std::string name, float process) {
    // Each call loads its own instance of the plug-in binary from the executable's folder.
    return {std::move(name), [process](int block, std::string& error) -> std::unique_ptr<Subject> {
                auto plugin =
                    HostedPlugin::load(executableDirectory() + AMBERLOW_PLUGIN_FILE, error);
                return plugin ? std::make_unique<VstSubject<T>>(std::move(plugin), process, block)
                              : nullptr;
            }};
}

std::vector<Row> rows() {
    std::vector<Row> made;
    // darc must stay the first row, because main takes the /darc reference from table.front().
    made.push_back({"x42 darc", [](int block, std::string& error) -> std::unique_ptr<Subject> {
                        auto plugin = Lv2Plugin::load(kDarcUri, kRateHz, block, error);
                        return plugin ? std::make_unique<Lv2Subject>(std::move(plugin), block)
                                      : nullptr;
                    }});
    // Process as the VST parameter's normalised value and as the LV2 port's switch position.
    const struct {
        const char* name;
        float process;
        float port;
    } modes[] = {{"Clear", 0.5f, 1.0f}, {"Valve", 1.0f, 2.0f}};
    for (const auto& mode : modes) {
        const float process = mode.process;
        const float port = mode.port;
        made.push_back(vstRow<float>(std::string("VST ") + mode.name + " float", process));
        made.push_back(vstRow<double>(std::string("VST ") + mode.name + " double", process));
        made.push_back({std::string("LV2 ") + mode.name + " float",
                        [port](int block, std::string& error) -> std::unique_ptr<Subject> {
                            auto plugin = Lv2Plugin::load(amberlow::lv2::kPluginUri, kRateHz, block,
                                                          error, AMBERLOW_LV2_BUNDLE);
                            // The row is also reported as not measured when the build has no
                            // "process" control. In that case `error` keeps whatever the load left
                            // in it.
                            if (!plugin || !plugin->setControl("process", port)) {
                                return nullptr;
                            }
                            return std::make_unique<Lv2Subject>(std::move(plugin), block);
                        }});
    }
    return made;
}

} // namespace

int main() {
    const std::vector<BenchSignal> made = benchSignals(kRateHz, kSignalSeconds);
    const std::vector<Row> table = rows();
    for (const BenchSignal& s : made) {
        std::printf("\n%s: ns per stereo frame per block (median, 99th, 99.9th percentile); first "
                    "block after re-activation and a block holding a NaN as multiples of the "
                    "median; the 99.9th percentile as a multiple of darc's\n",
                    s.name);
        std::printf("%-20s %6s %9s %9s %9s %7s %7s %8s\n", "", "block", "median", "p99", "p99.9",
                    "first", "NaN", "/darc");
        for (int block : kBlocks) {
            // Reset for each block size. If darc fails to load, this stays 0 and every row prints
            // 0.00x in the /darc column.
            double darcP999 = 0.0;
            for (const Row& row : table) {
                std::string error;
                // The subject is destroyed at the end of this iteration; for a VST subject that
                // switches the plug-in off.
                const std::unique_ptr<Subject> subject = row.make(block, error);
                if (!subject) {
                    std::printf("%-20s %6d  not measured: %s\n", row.name.c_str(), block,
                                error.c_str());
                    continue;
                }
                const Figures f = measure(*subject, s, block);
                // darc is the first row.
                if (&row == &table.front()) {
                    // darc is measured before any other row, so its own ratio prints as 1.00x.
                    darcP999 = f.p999;
                }
                std::printf("%-20s %6d %9.1f %9.1f %9.1f %6.2fx %6.2fx %7.2fx\n", row.name.c_str(),
                            block, f.median, f.p99, f.p999, f.firstBlock, f.nanBlock,
                            darcP999 > 0.0 ? f.p999 / darcP999 : 0.0);
            }
        }
    }
    return 0;
}
