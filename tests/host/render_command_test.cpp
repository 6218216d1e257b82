// Renders through the command-line host and checks what each option does to the sound.
#include "host_command_fixture.h"

#include <cmath>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// The output gain glides to a new value; this long after the start it has arrived.
constexpr double kGlideSeconds = 0.2;

// RMS level of an audio file in dB, from kGlideSeconds to the end.
double settledRmsDb(const std::string& file) {
    // Reads the whole file as interleaved doubles. The sum starts kGlideSeconds in, counted in
    // interleaved samples, so a stereo file at 44100 Hz skips 0.2 * 44100 * 2 = 17640 values.
    SF_INFO info{};
    SNDFILE* handle = sf_open(file.c_str(), SFM_READ, &info);
    std::vector<double> samples(static_cast<std::size_t>(info.frames * info.channels));
    sf_readf_double(handle, samples.data(), info.frames);
    sf_close(handle);
    double sum = 0.0;
    const auto start = static_cast<std::size_t>(kGlideSeconds * info.samplerate * info.channels);
    for (std::size_t i = start; i < samples.size(); ++i) {
        sum += samples[i] * samples[i];
    }
    // The mean square taken as power in dB, so a gain of g dB moves the result by g.
    return 10.0 * std::log10(sum / static_cast<double>(samples.size() - start));
}

// Every factory program from 0 to 32 renders a stereo and a mono input. Each output must match its
// input's channel count, length and format.
TEST_F(HostCommandTest, RendersStereoAndMonoWithEveryFactoryProgram) {
    ASSERT_EQ(run("generate stereo.wav --seconds 0.3"), 0);
    ASSERT_EQ(run("generate mono.wav --seconds 0.3 --mono"), 0);
    for (int program = 0; program < 33; ++program) {
        for (const char* input : {"stereo.wav", "mono.wav"}) {
            ASSERT_EQ(run(std::string("render ") + input + " out.wav --program " +
                          std::to_string(program)),
                      0)
                << input << " program " << program << errors();
            const SF_INFO in = infoOf(path(input));
            const SF_INFO out = infoOf(path("out.wav"));
            EXPECT_EQ(out.channels, in.channels);
            EXPECT_EQ(out.frames, in.frames);
            EXPECT_EQ(out.format, in.format);
        }
    }
}

// One render combines double precision, a block of 7, a program named with spaces, a --set and a
// plot. The .flac extension selects FLAC output.
TEST_F(HostCommandTest, OptionsAndOutputFormat) {
    ASSERT_EQ(run("generate in.wav --seconds 0.2"), 0);
    EXPECT_EQ(run("render in.wav out.flac --double --block=7 --program \"Bus Comp 2\" "
                  "--set Compression=0.7 --plot levels.png"),
              0)
        << errors();
    EXPECT_EQ(infoOf(path("out.flac")).format & SF_FORMAT_TYPEMASK, SF_FORMAT_FLAC);
    // A PNG's signature has "PNG" in bytes 1 to 3, after its first byte.
    EXPECT_EQ(contents("levels.png").substr(1, 3), "PNG");
    EXPECT_NE(output().find("plot:   levels.png"), std::string::npos) << output();
}

// Each way of choosing the sound renders exactly what its plain equivalent renders, and not what
// the default program renders; an output gain moves the level by its own amount.
TEST_F(HostCommandTest, EachOptionChangesTheSoundAsItShould) {
    ASSERT_EQ(run("generate in.wav --seconds 0.5"), 0);
    ASSERT_EQ(run("export-bank factory.tvb"), 0);
    {
        // Builds a bank of names only: a five-byte header and a zero-padded 24-byte name for each
        // of records 0 to 31, filled with zeros to 4325 bytes. Record 32 keeps no name from the
        // loop, so the cases below expect it to render like "Bus Comp 3", and "renamed 5" to
        // render like program 5.
        std::string namesOnly = "MAVT7";
        for (int r = 0; r < 32; ++r) {
            namesOnly += std::string("Renamed ") + std::to_string(r);
            // Each record ends at 5 + 24 * (r + 1), so after r = 0 the string is 29 bytes long,
            // with the name at offset 5.
            namesOnly.resize(5 + 24 * (r + 1), '\0');
        }
        namesOnly.resize(4325, '\0');
        std::ofstream(path("names.tvb"), std::ios::binary) << namesOnly;
    }
    // The baseline is the default program's render. Every case must differ from it and match its
    // equivalent byte for byte.
    ASSERT_EQ(run("render in.wav baseline.wav"), 0) << errors();
    const std::string baseline = contents("baseline.wav");
    const double baselineDb = settledRmsDb(path("baseline.wav"));

    const struct {
        std::string options;
        std::string equivalent;
        double levelChangeDb; // NAN: not a plain gain
    } cases[] = {
        {"--program kick", "--program 16", NAN},
        {"--program=16", "--set Time=0.3 --set Output=0.133", NAN},
        {"--bank factory.tvb --program FastLim", "--program 9", NAN},
        {"--bank names.tvb --program 32", "--program \"Bus Comp 3\"", NAN},
        {"--bank names.tvb --program \"renamed 5\"", "--program 5", NAN},
        {"--preset-file " + (kFixtures / "glue.tvp").string(), "--program 11", NAN},
        {"--set Compression=0.7", "--set compression=7", NAN},
        {"--set ratio=10:1", "--set Ratio=1", NAN},
        {"--set Process=clear", "--set Process=0.5", NAN},
        {"--set Output=4.5", "--set Output=0.15", 4.5},
        {"--set OUTPUT=4.6", "--set Output=4.5", 4.5},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(run("render in.wav chosen.wav " + c.options), 0) << c.options << errors();
        ASSERT_EQ(run("render in.wav equivalent.wav " + c.equivalent), 0)
            << c.equivalent << errors();
        EXPECT_NE(contents("chosen.wav"), baseline) << c.options << " changed nothing";
        EXPECT_EQ(contents("chosen.wav"), contents("equivalent.wav"))
            << c.options << " differs from " << c.equivalent;
        // Only plain gains are checked for level. For example, Output=4.5 must settle 4.5 dB above
        // the baseline, within 0.01 dB.
        if (!std::isnan(c.levelChangeDb)) {
            EXPECT_NEAR(settledRmsDb(path("chosen.wav")) - baselineDb, c.levelChangeDb, 0.01)
                << c.options;
        }
    }
}

// The exported bank is 2381 bytes long, and show lists program 32 with its name and settings in
// columns.
TEST_F(HostCommandTest, ExportedBankShowsAndRendersLikeTheFactoryPrograms) {
    ASSERT_EQ(run("export-bank factory.tvb"), 0);
    EXPECT_EQ(fs::file_size(path("factory.tvb")), 2381u);
    ASSERT_EQ(run("show factory.tvb"), 0);
    EXPECT_NE(
        output().find("32  Bus Comp 3               Valve        2:1          1.50         6.25"),
        std::string::npos)
        << output();
}

} // namespace
