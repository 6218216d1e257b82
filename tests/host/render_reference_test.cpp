// Renders the test signal through the built plug-in binary and compares the result with a
// committed reference render. The Linux and the Windows binary are held to the same reference,
// so they render the same input to the same output, and any change of the sound shows up here.
// AMBERLOW_UPDATE_REFERENCE=1 rewrites the references (only do so for an intended change).
#include "host/hosted_plugin.h"
#include "host/plugin_setup.h"
#include "host/render.h"
#include "host/test_signal.h"
#include "presets/program_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace {

// Differences of the platforms' maths libraries in the last bits stay far below this (-120 dB).
constexpr double kTolerance = 1e-6;

struct ReferenceCase {
    const char* file;
    const char* program;
    int channels;
    bool doublePrecision;
    int blockSize;
};

const ReferenceCase kCases[] = {
    {"stereo_default_float.f32", "Default", 2, false, 512},
    {"stereo_fastlim_double.f32", "FastLim", 2, true, 64},
    {"mono_vox_float.f32", "Vox", 1, false, 100},
};

std::string referencePath(const char* file) {
    std::string path = AMBERLOW_REFERENCE_DIR;
    path.append("/").append(file);
    return path;
}

void writeReference(const std::string& path, const std::vector<double>& samples) {
    std::ofstream out(path, std::ios::binary);
    for (double sample : samples) {
        const float value = static_cast<float>(sample);
        out.write(reinterpret_cast<const char*>(&value), sizeof(value));
    }
}

std::vector<float> readReference(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<float> samples;
    float sample;
    while (in.read(reinterpret_cast<char*>(&sample), sizeof(sample))) {
        samples.push_back(sample);
    }
    return samples;
}

// The test signal through the plug-in, interleaved, streamed as the command-line host does.
std::vector<double> renderTestSignal(HostedPlugin& plugin, const ReferenceCase& c) {
    RenderSettings settings;
    settings.blockSize = c.blockSize;
    settings.doublePrecision = c.doublePrecision;
    DrumLoop loop(44100.0, 0.6, c.channels);
    std::vector<double> rendered;
    const bool complete = PluginRenderer(plugin, 44100.0, c.channels, settings)
                              .run([&](std::span<double> block) { return loop.fill(block); },
                                   [&](std::span<const double>, std::span<const double> out) {
                                       rendered.insert(rendered.end(), out.begin(), out.end());
                                       return true;
                                   });
    EXPECT_TRUE(complete);
    return rendered;
}

TEST(RenderReference, BinaryRendersTheReference) {
    const bool update = std::getenv("AMBERLOW_UPDATE_REFERENCE") != nullptr;
    for (const ReferenceCase& c : kCases) {
        std::string error;
        auto plugin = HostedPlugin::load(executableDirectory() + AMBERLOW_PLUGIN_FILE, error);
        ASSERT_NE(plugin, nullptr) << error;
        const std::vector<FileRecord> factory = factoryBankRecords();
        loadFileRecord(*plugin, factory[findProgram(factory, c.program)]);
        const std::vector<double> output = renderTestSignal(*plugin, c);
        if (update) {
            writeReference(referencePath(c.file), output);
            continue;
        }
        const std::vector<float> reference = readReference(referencePath(c.file));
        ASSERT_EQ(reference.size(), output.size()) << c.file;
        double worst = 0.0;
        for (std::size_t i = 0; i < output.size(); ++i) {
            worst = std::fmax(worst, std::fabs(output[i] - reference[i]));
        }
        EXPECT_LT(worst, kTolerance) << c.file;
        std::printf("%s: largest difference from the reference %.3g\n", c.file, worst);
    }
}

} // namespace
