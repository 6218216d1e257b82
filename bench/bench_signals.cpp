/*
 * Builds the benchmark signals: the drum loop is drained from its generator in interleaved stereo
 * chunks and split into left and right, and the pink swell is generated straight into two vectors.
 * Each pair is then kept as double originals with float copies beside them.
 */
#include "bench/bench_signals.h"

#include "bench/pink_swell.h"
#include "host/test_signal.h"

namespace {

BenchSignal withFloats(const char* name, std::vector<double> left, std::vector<double> right) {
    // A braced list initialises the members in order, so the float copies are made from the
    // doubles before the doubles are moved into the last two members.
    return {name,
            {left.begin(), left.end()},
            {right.begin(), right.end()},
            std::move(left),
            std::move(right)};
}

} // namespace

std::vector<BenchSignal> benchSignals(double rateHz, double seconds) {
    std::vector<double> left, right;
    DrumLoop loop(rateHz, seconds, 2);
    std::vector<double> interleaved(2 * 4096);
    // fill returns how many frames it wrote into the buffer; a return of 0 ends the loop.
    while (const long frames = loop.fill(interleaved)) {
        for (long i = 0; i < frames; ++i) {
            left.push_back(interleaved[2 * i]);
            right.push_back(interleaved[2 * i + 1]);
        }
    }
    std::vector<BenchSignal> made;
    made.push_back(withFloats("drum loop", std::move(left), std::move(right)));
    std::vector<double> swellLeft, swellRight;
    pinkSwell(rateHz, seconds, swellLeft, swellRight);
    made.push_back(withFloats("pink swell", std::move(swellLeft), std::move(swellRight)));
    return made;
}
