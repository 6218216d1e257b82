// What the command-line host refuses to do to the user's files, and what it leaves when it does.
#include "host_command_fixture.h"

#include <fstream>

namespace fs = std::filesystem;

namespace {

constexpr fs::perms kReadOnly = fs::perms::owner_read | fs::perms::group_read;

// Prepares inputs, read-only outputs, a link to the input, a directory and an empty preset. It
// then records the bytes of the four files that every refused command must leave unchanged.
TEST_F(HostCommandTest, RefusalsLeaveEveryFileAsItWas) {
    ASSERT_EQ(run("generate in.wav --seconds 0.1"), 0);
    ASSERT_EQ(run("generate ro.wav --seconds 0.1 --mono"), 0);
    ASSERT_EQ(run("export-bank bank.tvb"), 0);
    ASSERT_EQ(run("export-bank ro.tvb"), 0);
    fs::permissions(path("ro.wav"), kReadOnly);
    fs::permissions(path("ro.tvb"), kReadOnly);
    // link.wav leads to in.wav, so a render into it would overwrite its own input.
    fs::create_symlink("in.wav", path("link.wav"));
    fs::create_directory(path("sub"));
    std::ofstream(path("empty.tvp"));
    const std::vector<std::string> kept = {"in.wav", "ro.wav", "bank.tvb", "ro.tvb"};
    std::vector<std::string> before;
    for (const std::string& file : kept) {
        before.push_back(contents(file));
    }

    // Status 2 marks refusals of the command line itself: an output that is the input by name,
    // link, ../ path, plot or bank, bad option values, or an unknown program or preset. Status 1
    // marks files that cannot be read or written.
    const struct {
        std::string arguments;
        int exitCode;
        std::string message;
    } cases[] = {
        {"render in.wav in.wav", 2,
         "amberlow render: the output in.wav is the same file as the input in.wav"},
        {"render in.wav link.wav", 2, "the output link.wav is the same file as the input in.wav"},
        {"render in.wav sub/../in.wav", 2, "is the same file as the input in.wav"},
        {"render in.wav out.wav --plot ./in.wav", 2,
         "the plot ./in.wav is the same file as the input"},
        {"render in.wav out.wav --bank bank.tvb --plot bank.tvb", 2, "same file as the bank"},
        {"render in.wav ro.wav", 1, "amberlow render: ro.wav: cannot write: the file is read-only"},
        {"render in.wav out.wav --plot ro.wav", 1, "ro.wav: cannot write: the file is read-only"},
        {"render in.wav sub", 1, "amberlow render: sub: cannot write: Is a directory"},
        {"render in.wav nodir/out.wav", 1,
         "nodir/out.wav: cannot write: No such file or directory"},
        // The command-line library words the range itself, differently from one release to
        // the next.
        {"render in.wav out.wav --block 0", 2, "--block: Value 0 not in range"},
        {"render in.wav out.wav --set Output=45", 2,
         "--set Output: no value '45'; give a normalised value from 0 to 1 or a display value "
         "from 0.00 to 30.00"},
        {"render in.wav out.wav --set Ratio=11:1", 2,
         "one of 1.2:1, 1.5:1, 2:1, 3:1, 4:1, 6:1, 10:1"},
        {"render in.wav out.wav --set Nonsense=1", 2,
         "unknown parameter 'Nonsense'; the parameters are Process, Ratio, Time, Compression, "
         "Output"},
        {"render in.wav out.wav --program 33", 2, "the factory bank has no program '33'"},
        {"render in.wav out.wav --preset-file empty.tvp", 2,
         "empty.tvp: Error #01: Invalid preset file!"},
        {"render missing.wav out.wav", 1, "amberlow render: missing.wav: "},
        {"generate ro.wav", 1, "amberlow generate: ro.wav: cannot write: the file is read-only"},
        {"export-bank bank.tvb", 1,
         "amberlow export-bank: bank.tvb: the file exists; give --force to replace it"},
        {"export-bank ro.tvb --force", 1, "ro.tvb: cannot write: the file is read-only"},
        {"export-bank nodir/x.tvb", 1,
         "amberlow export-bank: nodir/x.tvb: cannot write: No such file or directory"},
    };
    // After each refusal nothing has been written. out.wav is absent, no .tmp file of an
    // interrupted write is left, and the kept files match byte for byte.
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.arguments), c.exitCode) << c.arguments << "\n" << errors();
        EXPECT_NE(errors().find(c.message), std::string::npos) << c.arguments << "\n" << errors();
        EXPECT_FALSE(fs::exists(path("out.wav"))) << c.arguments;
        EXPECT_FALSE(temporaryLeft()) << c.arguments;
        for (std::size_t i = 0; i < kept.size(); ++i) {
            EXPECT_EQ(contents(kept[i]), before[i]) << c.arguments << " changed " << kept[i];
        }
    }
    // The refusals also leave the link a link and the read-only rights as they were.
    EXPECT_TRUE(fs::is_symlink(path("link.wav")));
    EXPECT_EQ(fs::status(path("ro.wav")).permissions(), kReadOnly);
    EXPECT_EQ(fs::status(path("ro.tvb")).permissions(), kReadOnly);
}

// Each of these inputs must fail with a message and write nothing: a three-channel WAV, text named
// .wav, an unknown output extension, a missing output and an unknown option.
TEST_F(HostCommandTest, RefusesInputItCannotProcess) {
    {
        SF_INFO info{};
        info.samplerate = 44100;
        info.channels = 3;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        // Writes 100 frames of three zero samples each (300 values), giving a readable WAV that is
        // refused for its channel count.
        SNDFILE* file = sf_open(path("three.wav").c_str(), SFM_WRITE, &info);
        std::vector<short> silence(300);
        sf_writef_short(file, silence.data(), 100);
        sf_close(file);
    }
    std::ofstream(path("text.wav")) << "not audio";
    ASSERT_EQ(run("generate in.wav --seconds 0.1"), 0);
    for (const char* arguments :
         {"render three.wav out.wav", "render text.wav out.wav", "render in.wav out.xyz",
          "render in.wav", "render in.wav out.wav --bogus"}) {
        EXPECT_NE(run(arguments), 0) << arguments;
        EXPECT_FALSE(errors().empty()) << arguments;
        EXPECT_FALSE(fs::exists(path("out.wav"))) << arguments;
        EXPECT_FALSE(temporaryLeft()) << arguments;
    }
}

// Outputs may replace existing files: through a link the file it leads to is replaced, the link
// stays, and the new file keeps the old one's access rights.
TEST_F(HostCommandTest, ReplacesThroughALinkKeepingTheAccessRights) {
    ASSERT_EQ(run("generate in.wav --seconds 0.1"), 0);
    std::ofstream(path("target.wav")) << "old";
    std::ofstream(path("bank.tvb")) << "old";
    const fs::perms rights =
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read;
    // These rights, with others_read and without group access, must carry over to the replaced
    // file.
    fs::permissions(path("target.wav"), rights);
    fs::create_symlink("target.wav", path("link.wav"));

    // Rendering into link.wav writes the file the link leads to.
    ASSERT_EQ(run("render in.wav link.wav"), 0) << errors();
    ASSERT_EQ(run("export-bank bank.tvb --force"), 0) << errors();

    EXPECT_TRUE(fs::is_symlink(path("link.wav")));
    // An equal frame count shows target.wav now holds the render of in.wav, not the three bytes
    // "old".
    EXPECT_EQ(infoOf(path("target.wav")).frames, infoOf(path("in.wav")).frames);
    EXPECT_EQ(fs::status(path("target.wav")).permissions(), rights);
    // 2381 bytes is the exported factory bank's size, as the export test also expects, so the
    // three-byte file was replaced.
    EXPECT_EQ(fs::file_size(path("bank.tvb")), 2381u);
    EXPECT_FALSE(temporaryLeft());
}

} // namespace
