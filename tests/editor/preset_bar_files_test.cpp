// The preset bar's file and memory buttons in the open window: the system's dialogs as the
// headless back end scripts them, the files they leave on disk, the messages of refused files,
// and the memory slots across windows and effect instances.
#include "editor_fixture.h"

#include "presets/file_bytes.h"
#include "presets/little_endian_float.h"
#include "presets/preset_format.h"
#include "presets/preset_system_effect.h"
#include "presets/program_records.h"
#include "temporary_directory.h"
#include "toolkit/controls/option_menu.h"
#include "toolkit/controls/text_edit.h"

#include <cstring>
#include <string>

namespace {

namespace fs = std::filesystem;
using toolkit::CPoint;
using toolkit::headless::FileDialogScript;
using Bytes = std::vector<unsigned char>;

// Button centres in editor pixels at 100 %. The preset row is at v 285, the bank row at v 301, and
// the A and B store and recall pairs are to the right.
constexpr CPoint kSavePreset{61, 285};
constexpr CPoint kLoadPreset{125, 285};
constexpr CPoint kSaveBank{61, 301};
constexpr CPoint kLoadBank{125, 301};
constexpr CPoint kStoreA{308, 285};
constexpr CPoint kRecallA{333, 285};
constexpr CPoint kStoreB{308, 301};
constexpr CPoint kRecallB{333, 301};

class PresetBarFiles : public EditorTest {
protected:
    // Clearing recorded dialogs and messages gives each test a clean record.
    PresetBarFiles() { toolkit::headless::forgetShownDialogs(); }

    // Clicks a file button with the next dialog answering path (nothing cancels it).
    void clickAnswering(CPoint button, std::optional<fs::path> path) {
        // A null path cancels the dialog. The empty second member runs nothing while the dialog is
        // shown; the window-closing test fills it in.
        toolkit::headless::scriptNextFileDialog({std::move(path), {}});
        click(button);
    }

    std::string nameShown() { return editor().nameField()->text(); }

    // Reads at most 65536 bytes. A failed read gives an empty vector, so a missing file shows as
    // size 0.
    static Bytes bytesOf(const fs::path& path) {
        return readFileBytes(path, 1 << 16).value_or(Bytes{});
    }

    TemporaryDirectory directory;
};

TEST_F(PresetBarFiles, EachButtonShowsItsDialogStartingWhereTheLastOneEnded) {
    ASSERT_TRUE(open());
    struct Case {
        CPoint button;
        const char* title;
        const char* filter;
        const char* pattern;
        const char* extension;
        bool saving;
    };
    // The start directory is kept to check that the first dialogs open there and that saving
    // leaves the process's current path as it was.
    const fs::path start = fs::current_path();
    for (const Case c :
         {Case{kLoadBank, "Select bank to load...", "Tav Banks", "*.tvb", "tvb", false},
          Case{kSaveBank, "Save bank as...", "Tav Banks", "*.tvb", "tvb", true},
          Case{kLoadPreset, "Select preset to load...", "Tav Presets", "*.tvp", "tvp", false},
          Case{kSavePreset, "Save preset as...", "Tav Presets", "*.tvp", "tvp", true}}) {
        // Each dialog is cancelled; only what was shown is checked. An initial filter of 1 selects
        // the effect's own file type after "All Files".
        clickAnswering(c.button, std::nullopt);
        const auto& shown = toolkit::headless::lastFileDialog();
        ASSERT_TRUE(shown) << c.title;
        EXPECT_EQ(shown->owner, editor().getFrame()->getPlatformWindow());
        EXPECT_EQ(shown->title, c.title);
        const std::vector<std::pair<std::string, std::string>> filters{{"All Files", "*.*"},
                                                                       {c.filter, c.pattern}};
        EXPECT_EQ(shown->filters, filters);
        EXPECT_EQ(shown->initialFilter, 1u);
        EXPECT_EQ(shown->defaultExtension, c.extension);
        EXPECT_EQ(shown->saving, c.saving);
        EXPECT_EQ(shown->directory, start);
        EXPECT_EQ(shown->fileName, fs::path());
    }
    // The saved file's folder and name become where the next dialog starts, even after the window
    // is closed and reopened.
    clickAnswering(kSavePreset, directory / "first.tvp");
    // Kept by the editor across openings of its window.
    close();
    ASSERT_TRUE(open());
    clickAnswering(kLoadPreset, std::nullopt);
    EXPECT_EQ(toolkit::headless::lastFileDialog()->directory, directory.path());
    EXPECT_EQ(toolkit::headless::lastFileDialog()->fileName, fs::path("first.tvp"));
    EXPECT_EQ(fs::current_path(), start);
}

TEST_F(PresetBarFiles, APresetSavedAndLoadedBackRestoresTheProgramWithItsBytesOnDisk) {
    ASSERT_TRUE(open());
    // One step right makes program 1 current, so the file holds program 1's name.
    editor().stepProgram(true);
    set(kOutput, 0.75f);
    clickAnswering(kSavePreset, directory / "mine.tvp");

    const Bytes bytes = bytesOf(directory / "mine.tvp");
    // 77 bytes: a 5-byte header, the name from offset 5, and parameters as little-endian floats
    // from offset 29, which leaves 24 bytes for the name. 77 − 29 = 48 bytes of floats.
    ASSERT_EQ(bytes.size(), 77u);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 5), (Bytes{'M', 'A', 'V', 'T', 0x21}));
    const std::string name = effect().program(1).name();
    EXPECT_EQ(std::memcmp(bytes.data() + 5, name.c_str(), name.size() + 1), 0);
    for (int i = 0; i < kNumParams; ++i) {
        EXPECT_EQ(littleEndianFloat(std::span(bytes).subspan(29 + 4 * i, 4)), get(i)) << i;
    }

    set(kOutput, 0.1f);
    dispatch(effSetProgramName, 0, 0, const_cast<char*>("Changed"));
    // Clearing the calls makes the automate count cover the load alone: two per parameter.
    host.calls.clear();
    clickAnswering(kLoadPreset, directory / "mine.tvp");
    EXPECT_EQ(get(kOutput), 0.75f);
    EXPECT_EQ(effect().program(1).name(), name);
    EXPECT_EQ(nameShown(), name);
    EXPECT_TRUE(toolkit::headless::shownMessages().empty());
    EXPECT_EQ(callsOf(audioMasterAutomate).size(), 2u * kNumParams);
}

TEST_F(PresetBarFiles, ABankSavedAndLoadedBackRestoresEveryProgramAndTheMenu) {
    ASSERT_TRUE(open());
    clickAnswering(kSaveBank, directory / "all.tvb");
    const Bytes bytes = bytesOf(directory / "all.tvb");
    // 2381 = 5 + 33 × 72: a header and then 33 records of 72 bytes, one for each of programs 0 to
    // 32. Program 7's name therefore starts at 5 + 72 × 7.
    ASSERT_EQ(bytes.size(), 2381u);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 5), (Bytes{'M', 'A', 'V', 'T', 0x37}));
    EXPECT_EQ(std::memcmp(bytes.data() + 5 + 72 * 7, effect().program(7).name(),
                          std::strlen(effect().program(7).name())),
              0);

    const std::string seventh = effect().program(7).name();
    // Seven steps make program 7 current before it is renamed, so the load must bring back its
    // saved name.
    for (int step = 0; step < 7; ++step) {
        editor().stepProgram(true);
    }
    dispatch(effSetProgramName, 0, 0, const_cast<char*>("Scratch"));
    clickAnswering(kLoadBank, directory / "all.tvb");
    EXPECT_EQ(effect().getCurrentProgramIndex(), 0);
    EXPECT_EQ(effect().program(7).name(), seventh);
    char entry[64] = {};
    // Menu entry 8 is program 7, since entry 1 is the separator and entry i ≥ 2 is program i − 1.
    editor().programMenu()->getEntry(8, entry);
    EXPECT_EQ(std::string(entry), seventh);
    EXPECT_EQ(editor().programMenu()->getCurrent(), 0);
    EXPECT_EQ(nameShown(), effect().program(0).name());
}

// Cancelling all four dialogs must leave the programs, the remembered folder and file name, the
// host's edit calls and the temporary folder untouched.
TEST_F(PresetBarFiles, ACancelledDialogChangesNothingAndSendsTheHostNoEdit) {
    ASSERT_TRUE(open());
    editor().stepProgram(true);
    const std::vector<FileRecord> before = bankRecordsOf(effect());
    const PresetFileFields fields = editor().fileFields();
    host.calls.clear();
    for (const CPoint button : {kLoadBank, kSaveBank, kLoadPreset, kSavePreset}) {
        clickAnswering(button, std::nullopt);
    }
    EXPECT_EQ(bankRecordsOf(effect()), before);
    EXPECT_EQ(editor().fileFields().fileDirectory, fields.fileDirectory);
    EXPECT_EQ(editor().fileFields().presetFileName, fields.presetFileName);
    EXPECT_TRUE(callsOf(audioMasterBeginEdit).empty());
    EXPECT_TRUE(callsOf(audioMasterEndEdit).empty());
    EXPECT_TRUE(callsOf(audioMasterAutomate).empty());
    EXPECT_TRUE(fs::is_empty(directory.path()));
}

TEST_F(PresetBarFiles, ARefusedFileShowsItsMessageAndChangesNothing) {
    ASSERT_TRUE(open());
    clickAnswering(kSavePreset, directory / "one.tvp");
    clickAnswering(kSaveBank, directory / "all.tvb");
    // Five bytes with the wrong header serve as a malformed preset.
    ASSERT_EQ(replaceFile(directory / "junk.tvp", Bytes{'J', 'U', 'N', 'K', 0x21}),
              std::error_code{});
    editor().stepProgram(true);
    const std::vector<FileRecord> before = bankRecordsOf(effect());
    const std::string shown = nameShown();
    struct Case {
        CPoint button;
        const char* file;
        const char* message;
    };
    for (const Case c : {Case{kLoadBank, "one.tvp", "Not a bank file!"},
                         Case{kLoadPreset, "all.tvb", "Error #02: Not a preset file!"},
                         Case{kLoadPreset, "junk.tvp", "Error #01: Invalid preset file!"}}) {
        // Messages are cleared before each case so that the single expected message belongs to
        // that case.
        toolkit::headless::forgetShownDialogs();
        clickAnswering(c.button, directory / c.file);
        ASSERT_EQ(toolkit::headless::shownMessages().size(), 1u) << c.file;
        EXPECT_EQ(toolkit::headless::shownMessages()[0].caption, "Error...");
        EXPECT_EQ(toolkit::headless::shownMessages()[0].message, c.message);
        EXPECT_EQ(toolkit::headless::shownMessages()[0].owner, nullptr);
        EXPECT_EQ(bankRecordsOf(effect()), before) << c.file;
        EXPECT_EQ(nameShown(), shown);
    }
    // A save into a folder that does not exist fails with its own message.
    toolkit::headless::forgetShownDialogs();
    // The save targets a folder that does not exist.
    clickAnswering(kSavePreset, directory / "missing" / "x.tvp");
    ASSERT_EQ(toolkit::headless::shownMessages().size(), 1u);
    EXPECT_EQ(toolkit::headless::shownMessages()[0].message, "Error #03: Could not save the file!");
}

// The scripted action closes the editor while the dialog is still shown. The save still writes its
// 77 bytes. The load still changes the output, so it is not 0.3.
TEST_F(PresetBarFiles, TheHostClosingTheWindowWhileADialogIsOpenLeavesTheFileOperationSafe) {
    ASSERT_TRUE(open());
    toolkit::headless::scriptNextFileDialog({directory / "late.tvp", [this] { close(); }});
    click(kSavePreset);
    EXPECT_FALSE(editor().isOpen());
    EXPECT_EQ(bytesOf(directory / "late.tvp").size(), 77u);
    ASSERT_TRUE(open());
    set(kOutput, 0.3f);
    toolkit::headless::scriptNextFileDialog({directory / "late.tvp", [this] { close(); }});
    click(kLoadPreset);
    EXPECT_NE(get(kOutput), 0.3f);
}

// Slot A holds program 1 with output 0.8, and slot B holds program 2 with 0.2. Recalling either
// one restores the output and the name shown, even after the window is reopened.
TEST_F(PresetBarFiles, MemorySlotsKeepTheirStateAcrossWindowsAndEffectInstances) {
    ASSERT_TRUE(open());
    editor().stepProgram(true);
    set(kOutput, 0.8f);
    click(kStoreA);
    editor().stepProgram(true);
    set(kOutput, 0.2f);
    click(kStoreB);
    const std::string nameA = effect().program(1).name();
    const std::string nameB = effect().program(2).name();

    set(kOutput, 0.5f);
    click(kRecallA);
    EXPECT_EQ(get(kOutput), 0.8f);
    EXPECT_EQ(nameShown(), nameA);
    close();
    ASSERT_TRUE(open());
    click(kRecallB);
    EXPECT_EQ(get(kOutput), 0.2f);
    EXPECT_EQ(nameShown(), nameB);
    close();

    // Another instance with the same settings recalls what this one stored, in its own window.
    AEffect* other = pluginMain(FakeHost::callback, settings);
    ASSERT_EQ(other->dispatcher(other, effEditOpen, 0, 0,
                                reinterpret_cast<void*>(hostWindow.handle()), 0.0f),
              1);
    auto* otherEffect = static_cast<AutoComp*>(other->object);
    auto* otherEditor = static_cast<ADEditor*>(otherEffect->getEditor());
    toolkit::headless::ChildWindow* otherWindow =
        toolkit::headless::childWindow(otherEditor->getFrame()->getPlatformWindow());
    otherWindow->paint(toolkit::CRect(0, 0, 400, 309));
    click(kRecallA, leftButton(), otherWindow);
    EXPECT_EQ(other->getParameter(other, kOutput), 0.8f);
    EXPECT_EQ(otherEditor->nameField()->text(), nameA);
    EXPECT_EQ(otherEffect->program(0).name(), nameA);
    other->dispatcher(other, effClose, 0, 0, nullptr, 0.0f);
}

} // namespace
