/*
 * Exercises the preset and bank file procedures against the effect, using fake dialogs and a fake
 * preset bar view. Each procedure asks the dialogs for a file, and the fake answers at once with
 * the path the test chose. The procedure then reads or writes bytes and reports through the
 * effect, the host calls, the view and showError. Tests compare the whole record store, host
 * notifications, view calls and dialog messages before and after each step, using fixture files
 * and a temporary directory.
 */
#include "presets/file_bytes.h"
#include "presets/preset_bar_view.h"
#include "presets/preset_file_procedures.h"
#include "presets/preset_files.h"
#include "presets/program_records.h"
#include "temporary_directory.h"
#include "tests/plugin/effect_fixture.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// Directory of the reference files, such as factory.tvb and glue.tvp, given as a compile-time
// macro.
const fs::path kFixtures = AMBERLOW_FIXTURES;

// What one chooseFile call asked for, so tests can check the dialog kind, the starting directory
// and the suggested file name.
struct DialogRequest {
    FileDialogKind kind;
    fs::path directory;
    fs::path fileName;
};

// Dialogs that never wait. chooseFile logs the request and calls choice straight away with answer,
// so an unset answer passes an empty optional. showError only collects the message.
class FakeDialogs : public FileDialogs {
public:
    void chooseFile(FileDialogKind kind, const fs::path& directory, const fs::path& fileName,
                    FileChoice choice) override {
        requests.push_back({kind, directory, fileName});
        choice(answer);
    }
    void showError(std::string_view message) override { messages.emplace_back(message); }

    std::optional<fs::path> answer;
    std::vector<DialogRequest> requests;
    std::vector<std::string> messages;
};

// Logs every view call as a short string, so tests can compare the exact order of menu renames,
// working-program updates and name changes.
class FakeView : public PresetBarView {
public:
    void renameMenuEntry(int entry, const char* name) override {
        calls.push_back("entry " + std::to_string(entry) + " " + name);
    }
    void showWorkingProgram(const char* name) override {
        calls.push_back(std::string("working ") + name);
    }
    void programNameChanged(const char* name) override {
        calls.push_back(std::string("changed ") + name);
    }
    std::vector<std::string> calls;
};

class PresetFileProceduresTest : public EffectTest {
protected:
    // procedures is declared after directory, dialogs and view, so all of them exist when it is
    // constructed from them.
    PresetFileProceduresTest() : procedures(&effect(), dialogs, view) {}

    // Every record of the effect as FileRecords, for comparing the whole store.
    std::vector<FileRecord> store() { return bankRecordsOf(effect()); }

    // Writes the bytes to a file in the temporary directory and returns its path. A failed write
    // is reported as a test failure but does not stop the test.
    fs::path file(const std::string& name, const Bytes& bytes) {
        const fs::path path = directory / name;
        EXPECT_EQ(replaceFile(path, bytes), std::error_code{});
        return path;
    }

    void choose(const fs::path& path) { dialogs.answer = path; }

    // The host calls that selecting a program makes: four per parameter, then a display update.
    std::vector<HostCall> selectionCalls(const FileRecord& program) {
        std::vector<HostCall> calls;
        for (int i = 0; i < kNumParams; ++i) {
            calls.push_back({audioMasterBeginEdit, i, 0, 0.0f, ""});
            calls.push_back({audioMasterAutomate, i, 0, program.values[i], ""});
            calls.push_back({audioMasterAutomate, i, 0, program.values[i], ""});
            calls.push_back({audioMasterEndEdit, i, 0, 0.0f, ""});
        }
        calls.push_back({audioMasterUpdateDisplay, 0, 0, 0.0f, ""});
        return calls;
    }

    TemporaryDirectory directory;
    FakeDialogs dialogs;
    FakeView view;
    PresetFileProcedures procedures;
};

// Saving an untouched effect must match the factory fixture byte for byte, with both files read
// under a 64 KiB limit. It must also show no message and send nothing to the host.
TEST_F(PresetFileProceduresTest, AFreshEffectSavesTheFactoryBank) {
    choose(directory / "saved.tvb");
    procedures.saveBank();

    EXPECT_EQ(readFileBytes(directory / "saved.tvb", 1 << 16),
              readFileBytes(kFixtures / "factory.tvb", 1 << 16));
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(host.notifications().empty());
}

// After the load, every record equals the saved one, the index returns to 0, and record 0 is
// selected with the usual calls. The view gets 33 menu renames, then one working-program update.
// Record 0 goes to entry 0 and each later record r to entry r+1, so entry 1 is never renamed.
TEST_F(PresetFileProceduresTest, LoadingASavedBankRestoresEveryRecordAndRunsRecordZero) {
    effect().selectProgram(5);
    set(kOutput, 0.75f);
    choose(directory / "state.tvb");
    procedures.saveBank();
    const std::vector<FileRecord> saved = store();

    effect().selectProgram(9);
    set(kTime, 0.9f);
    // These changes come after the save, so only the load can undo them.
    effect().program(30).setName("Changed");
    host.calls.clear();
    choose(directory / "state.tvb");
    procedures.loadBank();

    EXPECT_EQ(store(), saved);
    EXPECT_EQ(effect().getCurrentProgramIndex(), 0);
    EXPECT_EQ(get(kOutput), 0.75f);
    EXPECT_EQ(host.notifications(), selectionCalls(saved[0]));
    ASSERT_EQ(view.calls.size(), 34u);
    EXPECT_EQ(view.calls[0], "entry 0 CompressMed2");
    EXPECT_EQ(view.calls[1], "entry 2 Default");
    EXPECT_EQ(view.calls[32], "entry 33 Bus Comp 3");
    EXPECT_EQ(view.calls[33], "working CompressMed2");
}

// A preset replaces only the current record (7) and record 0, and the index stays 7. kCompression
// takes the preset's 0.375, the view hears one name change, and the host sees the new record
// selected.
TEST_F(PresetFileProceduresTest, LoadingAPresetReplacesTheCurrentRecordOnly) {
    effect().selectProgram(7);
    std::vector<FileRecord> expected = store();
    const PresetDecodeResult glue = readPresetFile(kFixtures / "glue.tvp");
    expected[7] = expected[0] = glue.record;
    host.calls.clear();

    choose(kFixtures / "glue.tvp");
    procedures.loadPreset();

    EXPECT_EQ(store(), expected);
    EXPECT_EQ(effect().getCurrentProgramIndex(), 7);
    EXPECT_EQ(get(kCompression), 0.375f);
    EXPECT_EQ(view.calls, std::vector<std::string>{"changed Glue Things Together"});
    EXPECT_EQ(host.notifications(), selectionCalls(expected[7]));
}

TEST_F(PresetFileProceduresTest, ASavedPresetLoadsBackUnderEitherIdentifierOrder) {
    effect().selectProgram(12);
    choose(directory / "hats.tvp");
    procedures.savePreset();
    const std::vector<FileRecord> saved = store();
    // The saved file is read with a 100-byte limit, above its expected 77 bytes.
    auto bytes = *readFileBytes(directory / "hats.tvp", 100);
    ASSERT_EQ(bytes.size(), 77u);
    // The first four bytes become "TVAM", the reverse of the "MAVT" used by the names-only files
    // below. Loading must still restore the saved record.
    std::memcpy(bytes.data(), "TVAM", 4);

    // Re-select and then alter the name and ratio, so only a successful load brings the store back
    // to what was saved.
    effect().selectProgram(12);
    effect().program(12).setName("Other");
    set(kRatio, 0.0f);
    choose(file("swapped.tvp", bytes));
    procedures.loadPreset();

    EXPECT_EQ(store(), saved);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(PresetFileProceduresTest, RefusedFilesChangeNothingAndSayWhy) {
    const Bytes preset = *readFileBytes(kFixtures / "glue.tvp", 100);
    const Bytes bank = *readFileBytes(kFixtures / "factory.tvb", 4000);
    // Deterministic filler bytes from i*37+11, so the case behaves the same on every run.
    Bytes random(2381);
    for (std::size_t i = 0; i < random.size(); ++i) {
        random[i] = static_cast<unsigned char>(i * 37 + 11);
    }
    struct Case {
        const char* what;
        bool loadBank;
        Bytes bytes;
        const char* message;
    };
    const Case cases[] = {
        {"bank as preset", false, bank, "Error #02: Not a preset file!"},
        {"preset as bank", true, preset, "Not a bank file!"},
        {"empty preset", false, {}, "Error #01: Invalid preset file!"},
        {"empty bank", true, {}, "Error #01: Invalid preset file!"},
        {"random bank", true, random, "Error #01: Invalid preset file!"},
        {"truncated preset", false, Bytes(preset.begin(), preset.end() - 4),
         "Error #01: Invalid preset file!"},
        {"truncated bank", true, Bytes(bank.begin(), bank.begin() + 2000),
         "Error #01: Invalid preset file!"},
    };
    // Each case must yield exactly one message. Across all cases the store, the index, the host
    // calls and the view calls must stay as they were before the loop.
    effect().selectProgram(3);
    const std::vector<FileRecord> before = store();
    host.calls.clear();
    for (const Case& c : cases) {
        dialogs.messages.clear();
        // Every case reuses the file name "case", replacing the previous case's file.
        choose(file("case", c.bytes));
        c.loadBank ? procedures.loadBank() : procedures.loadPreset();
        EXPECT_EQ(dialogs.messages, std::vector<std::string>{c.message}) << c.what;
    }
    EXPECT_EQ(store(), before);
    EXPECT_EQ(effect().getCurrentProgramIndex(), 3);
    EXPECT_TRUE(host.notifications().empty());
    EXPECT_TRUE(view.calls.empty());
}

// Stored values are clamped as they load: 1.5 becomes 1, -3 becomes 0, infinity becomes 1 and NaN
// becomes 0. The clamped values appear in record 0 and the live parameter alike.
TEST_F(PresetFileProceduresTest, StoredValuesAreClampedIntoRange) {
    // The values start value-initialised to zero, apart from the four set below.
    FileRecord record{"Wild", {}};
    record.values[kProcess] = 1.5f;
    record.values[kTime] = -3.0f;
    record.values[kOutput] = std::numeric_limits<float>::quiet_NaN();
    record.values[kCompression] = std::numeric_limits<float>::infinity();
    choose(file("wild.tvp", encodePreset(record)));
    procedures.loadPreset();

    EXPECT_EQ(effect().program(0).getParameter(kProcess), 1.0f);
    EXPECT_EQ(effect().program(0).getParameter(kTime), 0.0f);
    EXPECT_EQ(effect().program(0).getParameter(kOutput), 0.0f);
    EXPECT_EQ(effect().program(0).getParameter(kCompression), 1.0f);
    EXPECT_EQ(get(kOutput), 0.0f);
}

// Files holding only the four identifier bytes, one further byte and names still load. The
// preset's name at byte 5 renames the current record and record 0 without touching values, yet
// still notifies the host. The bank's 32 names, at 24-byte steps from byte 5, rename records 0 to
// 31 and return the index to 0.
TEST_F(PresetFileProceduresTest, NamesOnlyFilesRenameWithoutTouchingValues) {
    effect().selectProgram(4);
    std::vector<FileRecord> expected = store();
    Bytes preset(149, 0);
    std::memcpy(preset.data(), "MAVT\x21Only a name", 16);
    choose(file("names.tvp", preset));
    procedures.loadPreset();
    expected[4].name = expected[0].name = "Only a name";
    EXPECT_EQ(store(), expected);
    EXPECT_FALSE(host.notifications().empty());

    Bytes bank(4325, 0);
    std::memcpy(bank.data(), "MAVT\x37", 5);
    for (int r = 0; r < 32; ++r) {
        const std::string name = "Name " + std::to_string(r);
        std::memcpy(&bank[5 + 24 * r], name.data(), name.size());
        expected[r].name = name;
    }
    choose(file("names.tvb", bank));
    procedures.loadBank();
    EXPECT_EQ(store(), expected);
    EXPECT_EQ(effect().getCurrentProgramIndex(), 0);
}

// Dialogs start in the process's working directory, and a chosen file's parent becomes the next
// dialog's directory. A cancelled load changes nothing. A bare file name is neither written in the
// working directory nor remembered, and the working directory itself never changes.
TEST_F(PresetFileProceduresTest, DialogsStartWhereTheLastChosenFileWas) {
    const fs::path workingDirectory = fs::current_path();
    EXPECT_EQ(procedures.fields().fileDirectory, workingDirectory);

    fs::create_directories(directory / "sub");
    choose(directory / "sub" / "first.tvp");
    procedures.savePreset();
    dialogs.answer.reset();
    procedures.loadBank();
    choose("no-directory.tvb");
    procedures.saveBank();

    ASSERT_EQ(dialogs.requests.size(), 3u);
    EXPECT_EQ(dialogs.requests[0].kind, FileDialogKind::SavePreset);
    EXPECT_EQ(dialogs.requests[0].fileName, fs::path());
    EXPECT_EQ(dialogs.requests[1].kind, FileDialogKind::LoadBank);
    EXPECT_EQ(dialogs.requests[1].directory, directory / "sub");
    EXPECT_EQ(dialogs.requests[1].fileName, fs::path());
    EXPECT_EQ(procedures.fields().presetFileName, fs::path("first.tvp"));
    EXPECT_EQ(procedures.fields().fileDirectory, directory / "sub");
    EXPECT_EQ(procedures.fields().bankFileName, fs::path());
    EXPECT_FALSE(fs::exists(workingDirectory / "no-directory.tvb"));
    EXPECT_EQ(fs::current_path(), workingDirectory);
}

TEST_F(PresetFileProceduresTest, AFailedSaveIsReportedAndKeepsTheOldFile) {
    // The file is written before its permissions drop to owner read only.
    const fs::path path = file("locked.tvb", Bytes{1, 2, 3});
    fs::permissions(path, fs::perms::owner_read);
    choose(path);
    procedures.saveBank();
    choose(directory / "missing" / "x.tvp");
    procedures.savePreset();

    // Both failed saves report a message. The read-only bank's message is CannotSave, and its old
    // three bytes survive.
    EXPECT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0], fileStatusMessage(FileStatus::CannotSave));
    EXPECT_EQ(readFileBytes(path, 100), (Bytes{1, 2, 3}));
}

// A read-only file still loads. A chosen file that does not exist stops the load with no message
// and no change.
TEST_F(PresetFileProceduresTest, ReadOnlyFilesLoadAndMissingOnesStopSilently) {
    const fs::path path = file("locked.tvp", *readFileBytes(kFixtures / "glue.tvp", 100));
    fs::permissions(path, fs::perms::owner_read);
    choose(path);
    procedures.loadPreset();
    EXPECT_STREQ(effect().program(0).name(), "Glue Things Together");

    const std::vector<FileRecord> before = store();
    choose(directory / "absent.tvb");
    procedures.loadBank();
    EXPECT_EQ(store(), before);
    EXPECT_TRUE(dialogs.messages.empty());
}

// With no effect, every procedure returns before asking for a file, so no dialog request is made.
TEST_F(PresetFileProceduresTest, WithoutAnEffectNothingHappens) {
    PresetFileProcedures detached(nullptr, dialogs, view);
    choose(kFixtures / "glue.tvp");
    detached.loadBank();
    detached.saveBank();
    detached.loadPreset();
    detached.savePreset();
    EXPECT_TRUE(dialogs.requests.empty());
}

// Each dialog kind has its own title, file pattern and saving flag. The save-preset dialog also
// names its filter and gives tvp as the default extension.
TEST(FileDialogSettings, NamesTitlesAndFilters) {
    const FileDialogSettings& loadBank = fileDialogSettings(FileDialogKind::LoadBank);
    EXPECT_EQ(loadBank.title, "Select bank to load...");
    EXPECT_EQ(loadBank.filterPattern, "*.tvb");
    EXPECT_FALSE(loadBank.saving);
    const FileDialogSettings& savePreset = fileDialogSettings(FileDialogKind::SavePreset);
    EXPECT_EQ(savePreset.title, "Save preset as...");
    EXPECT_EQ(savePreset.filterName, "Tav Presets");
    EXPECT_EQ(savePreset.defaultExtension, "tvp");
    EXPECT_TRUE(savePreset.saving);
}

} // namespace
