// The host's help, its plug-in argument, and what it shows of preset and bank files.
#include "host_command_fixture.h"

#include "amberlow/version.h"

#include <fstream>

namespace fs = std::filesystem;

namespace {

// Each case runs one spelling of help and expects exit status 0, the usage on standard output and
// nothing on standard error. The export-bank case is matched on its --force option rather than on
// a usage line.
TEST_F(HostCommandTest, HelpIsPrintedOnStandardOutput) {
    const struct {
        const char* arguments;
        const char* usage;
    } cases[] = {
        {"--help", "Usage: amberlow [OPTIONS] SUBCOMMAND"},
        {"-h", "Usage: amberlow [OPTIONS] SUBCOMMAND"},
        {"help", "Usage: amberlow [OPTIONS] SUBCOMMAND"},
        {"render --help", "Usage: amberlow render [OPTIONS] IN OUT"},
        {"help render", "Usage: amberlow render [OPTIONS] IN OUT"},
        {"generate -h", "Usage: amberlow generate [OPTIONS] OUT"},
        {"show --help", "Usage: amberlow show [OPTIONS] FILE..."},
        {"export-bank --help", "--force"},
        {"info --help", "Usage: amberlow info [OPTIONS] [PLUGIN]"},
        {"programs --help", "Usage: amberlow programs [OPTIONS] [PLUGIN]"},
        {"snapshot --help", "Usage: amberlow snapshot [OPTIONS] OUT"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.arguments), 0) << c.arguments << "\n" << errors();
        EXPECT_NE(output().find(c.usage), std::string::npos) << c.arguments << "\n" << output();
        EXPECT_EQ(errors(), "") << c.arguments;
    }
    // With no subcommand, or with an unknown one, the host exits with 2 and writes the usage or
    // the unknown-command message to standard error instead of standard output.
    EXPECT_EQ(run(""), 2);
    EXPECT_NE(errors().find("Usage: amberlow"), std::string::npos);
    EXPECT_EQ(run("bogus"), 2);
    EXPECT_NE(errors().find("amberlow: unknown command 'bogus'"), std::string::npos) << errors();
}

// --version prints kVersion, and info prints the plug-in's kVendorVersion. Both come from the one
// header, so the two cannot disagree unnoticed.
TEST_F(HostCommandTest, TheHostAndThePluginTellTheOneVersion) {
    EXPECT_EQ(run("--version"), 0) << errors();
    EXPECT_EQ(output(), std::string("amberlow ") + amberlow::kVersion + "\n");
    ASSERT_EQ(run("info"), 0) << errors();
    EXPECT_NE(output().find("vendor version: " + std::to_string(amberlow::kVendorVersion) + "\n"),
              std::string::npos)
        << output();
}

TEST_F(HostCommandTest, APluginNamedByAnExistingFileIsThatFile) {
    const fs::path host = AMBERLOW_HOST;
    // Running from the built host's directory makes "TavAmberlow.so" name an existing file
    // relative to the working directory. The unique ID in info's output shows that this file was
    // the one loaded.
    EXPECT_EQ(runIn(host.parent_path(), "./amberlow info TavAmberlow.so"), 0) << errors();
    EXPECT_NE(output().find("uniqueID:     \"TVAM\""), std::string::npos) << output();
}

// Copies the host and both plug-in libraries into a usr tree under the test directory, with bin
// for the host and lib/vst and lib/amberlow for the libraries. The host must find them relative to
// its own location.
TEST_F(HostCommandTest, InstalledAsThePackageLaysItOutTheHostFindsItsPlugins) {
    const fs::path built = fs::path(AMBERLOW_HOST).parent_path();
    const fs::path usr = dir / "usr";
    for (const auto& [file, folder] : {std::pair{"amberlow", "bin"},
                                       {"TavAmberlow.so", "lib/vst"},
                                       {"TavAmberlow-headless.so", "lib/amberlow"}}) {
        fs::create_directories(usr / folder);
        fs::copy_file(built / file, usr / folder / file);
    }
    // info must name the plug-in under usr/lib/vst, and snapshot must also succeed from the copied
    // layout.
    ASSERT_EQ(runIn(dir.path(), "usr/bin/amberlow info"), 0) << errors();
    EXPECT_NE(output().find("plug-in:      " + (usr / "lib/vst/TavAmberlow.so").string()),
              std::string::npos)
        << output();
    EXPECT_EQ(runIn(dir.path(), "usr/bin/amberlow snapshot editor.png"), 0) << errors();
    EXPECT_TRUE(fs::exists(path("editor.png")));
}

TEST_F(HostCommandTest, ShowsEveryFileGivenWithItsOwnMessage) {
    // The exported factory bank gives a real bank file to show beside the preset.
    ASSERT_EQ(run("export-bank factory.tvb"), 0);
    std::string preset = contents((kFixtures / "glue.tvp").string());
    {
        std::ofstream(path("glue.tvp"), std::ios::binary) << preset;
        // Overwriting byte 4 of a valid preset gives the "Not a preset file!" error below. The
        // zero-length empty.tvp gives "Invalid preset file!".
        std::string wrongKind = preset;
        wrongKind[4] = 55;
        std::ofstream(path("wrong.tvp"), std::ios::binary) << wrongKind;
        std::string control = preset;
        // Puts an escape character into the six bytes at offset 5. show must print it as the
        // visible text \x1b and never as the raw byte.
        control.replace(5, 6, "Ab\x1b[2J");
        std::ofstream(path("control.tvp"), std::ios::binary) << control;
        // The inner scope closes each stream, so every file is flushed before the host reads it.
        std::ofstream(path("empty.tvp"));
    }

    EXPECT_EQ(run("show glue.tvp factory.tvb"), 0) << errors();
    EXPECT_NE(output().find("glue.tvp: preset"), std::string::npos) << output();
    EXPECT_NE(output().find("factory.tvb: bank"), std::string::npos) << output();
    EXPECT_NE(output().find("Glue Things Together     Valve"), std::string::npos) << output();

    EXPECT_EQ(run("show control.tvp"), 0) << errors();
    EXPECT_NE(output().find("Ab\\x1b[2J"), std::string::npos) << output();
    EXPECT_EQ(output().find('\x1b'), std::string::npos);

    // One bad file does not stop the rest. The status is 1, each failure is reported on standard
    // error with its file name, and glue.tvp, given after them, is still shown.
    EXPECT_EQ(run("show wrong.tvp empty.tvp glue.tvp"), 1);
    EXPECT_NE(errors().find("amberlow show: wrong.tvp: Error #02: Not a preset file!"),
              std::string::npos)
        << errors();
    EXPECT_NE(errors().find("amberlow show: empty.tvp: Error #01: Invalid preset file!"),
              std::string::npos)
        << errors();
    EXPECT_NE(output().find("glue.tvp: preset"), std::string::npos) << output();
}

} // namespace
