// The live tests' JACK client: plays a tone through a running `amberlow live` and records what
// comes back, and compares recordings with renders of the same signal.
//   live_test_client play TARGET FOLDER [--steady] [--resize-at SECONDS --resize-to FRAMES]
//       writes FOLDER/played.wav and FOLDER/recorded.wav, as 32-bit float, and prints the
//       server's frame time at the first frame played, and the frame where the buffer size
//       changed
//   live_test_client pad IN OUT FRAMES           IN with FRAMES of silence before it
//   live_test_client compare RECORDED EXPECTED [SKIP]   EXPECTED's frames from SKIP on
//   live_test_client level FILE FROM TO          RMS level in dBFS between two times (s)
#include "tests/live/jack_loop.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kChannels = JackLoop::kChannels;
constexpr double kSeconds = 3.0;
constexpr double kSteadySeconds = 8.0;

// Different tones on the two channels, in quiet and loud sections, so that compression acts,
// releases and acts again, and a channel swapped or dropped shows.
std::vector<float> testTone(double rate, bool steady) {
    const double seconds = steady ? kSteadySeconds : kSeconds;
    const auto frames = static_cast<long>(rate * seconds);
    std::vector<float> samples(static_cast<std::size_t>(frames * kChannels));
    const double frequencies[kChannels] = {440.0, 660.0};
    for (long i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double level = steady ? 0.5 : t < 0.5 ? 0.05 : t < 1.5 ? 0.8 : t < 2.0 ? 0.2 : 0.9;
        for (int c = 0; c < kChannels; ++c) {
            samples[static_cast<std::size_t>(i * kChannels + c)] = static_cast<float>(
                level * std::sin(2.0 * std::numbers::pi * frequencies[c] * t + 0.5));
        }
    }
    return samples;
}

bool writeWave(const std::string& path, const float* samples, long frames, int rate) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = kChannels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    const bool written = sf_writef_float(file, samples, frames) == frames;
    sf_close(file);
    return written;
}

bool readWave(const std::string& path, std::vector<float>& samples, int& rate) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file || info.channels != kChannels) {
        std::fprintf(stderr, "cannot read %s as stereo\n", path.c_str());
        if (file) {
            sf_close(file);
        }
        return false;
    }
    const std::size_t start = samples.size();
    samples.resize(start + static_cast<std::size_t>(info.frames * kChannels));
    sf_readf_float(file, samples.data() + start, info.frames);
    sf_close(file);
    rate = info.samplerate;
    return true;
}

int play(int argc, char** argv) {
    if (argc < 4) {
        return 2;
    }
    const std::string target = argv[2];
    const std::string folder = argv[3];
    bool steady = false;
    double resizeAt = -1.0;
    int resizeTo = 0;
    for (int i = 4; i < argc; ++i) {
        if (std::strcmp(argv[i], "--steady") == 0) {
            steady = true;
        } else if (std::strcmp(argv[i], "--resize-at") == 0 && i + 1 < argc) {
            resizeAt = std::atof(argv[++i]);
        } else if (std::strcmp(argv[i], "--resize-to") == 0 && i + 1 < argc) {
            resizeTo = std::atoi(argv[++i]);
        }
    }
    jack_client_t* probe = jack_client_open("amberlow-test-probe", JackNoStartServer, nullptr);
    if (!probe) {
        std::fprintf(stderr, "no JACK server\n");
        return 1;
    }
    const auto rate = static_cast<int>(jack_get_sample_rate(probe));
    jack_client_close(probe);

    JackLoop loop(testTone(rate, steady));
    std::string error;
    if (!loop.open(target, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // The tone starts with the next cycle: a test timing what it does to the tone counts from here.
    std::printf("playing\n");
    std::fflush(stdout);
    if (!loop.play(resizeAt < 0.0 ? -1 : static_cast<long>(resizeAt * rate), resizeTo, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const std::vector<float>& played = loop.played();
    const long frames = static_cast<long>(played.size()) / kChannels;
    std::printf("played from frame time %u\n", static_cast<unsigned>(loop.startTime()));
    if (loop.resizedAt() >= 0) {
        std::printf("resized at frame %ld\n", loop.resizedAt());
    }
    return writeWave(folder + "/recorded.wav", loop.recorded().data(), frames, rate) &&
                   writeWave(folder + "/played.wav", played.data(), frames, rate)
               ? 0
               : 1;
}

int pad(int argc, char** argv) {
    std::vector<float> samples;
    int rate = 0;
    if (argc < 5) {
        return 2;
    }
    const long silence = std::atol(argv[4]);
    samples.assign(static_cast<std::size_t>(silence * kChannels), 0.0f);
    if (!readWave(argv[2], samples, rate)) {
        return 2;
    }
    return writeWave(argv[3], samples.data(), static_cast<long>(samples.size()) / kChannels, rate)
               ? 0
               : 1;
}

int compare(int argc, char** argv) {
    std::vector<float> recorded;
    std::vector<float> expected;
    int rate = 0;
    if (argc < 4 || !readWave(argv[2], recorded, rate) || !readWave(argv[3], expected, rate)) {
        return 2;
    }
    const auto skip = static_cast<std::size_t>(argc > 4 ? std::atol(argv[4]) : 0) * kChannels;
    expected.erase(expected.begin(), expected.begin() + std::min(skip, expected.size()));
    if (recorded.size() != expected.size()) {
        std::printf("lengths differ: %zu and %zu frames\n", recorded.size() / kChannels,
                    expected.size() / kChannels);
        return 1;
    }
    std::size_t differing = 0;
    std::size_t first = recorded.size();
    for (std::size_t i = 0; i < recorded.size(); ++i) {
        if (recorded[i] != expected[i]) {
            first = std::min(first, i);
            ++differing;
        }
    }
    if (differing == 0) {
        std::printf("identical: %zu frames\n", recorded.size() / kChannels);
        return 0;
    }
    std::printf("%zu samples differ, the first at frame %zu channel %zu (%.9g, expected %.9g)\n",
                differing, first / kChannels, first % kChannels, recorded[first], expected[first]);
    return 1;
}

int level(int argc, char** argv) {
    std::vector<float> samples;
    int rate = 0;
    if (argc < 5 || !readWave(argv[2], samples, rate)) {
        return 2;
    }
    const auto from = static_cast<std::size_t>(std::atof(argv[3]) * rate) * kChannels;
    const auto to =
        std::min(samples.size(), static_cast<std::size_t>(std::atof(argv[4]) * rate) * kChannels);
    double squares = 0.0;
    for (std::size_t i = from; i < to; ++i) {
        squares += static_cast<double>(samples[i]) * samples[i];
    }
    const double rms = to > from ? std::sqrt(squares / static_cast<double>(to - from)) : 0.0;
    std::printf("%.3f\n", rms > 0.0 ? 20.0 * std::log10(rms) : -999.0);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "play") {
        return play(argc, argv);
    }
    if (mode == "pad") {
        return pad(argc, argv);
    }
    if (mode == "compare") {
        return compare(argc, argv);
    }
    if (mode == "level") {
        return level(argc, argv);
    }
    std::fputs("usage: live_test_client play|pad|compare|level ...\n", stderr);
    return 2;
}
