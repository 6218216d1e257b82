/*
 * Checks single program records and the effect's program store. The CProgram tests cover defaults,
 * clamping, bad indices and the 24-byte name cut, including where a UTF-8 character would straddle
 * the limit. The factory table is checked for names, lengths and a few values. The store tests
 * show record 0 acting as the working copy. Selecting a program copies it into record 0 and
 * reports every parameter to the host, and a parameter change reaches the selected record and
 * record 0. Host and editor renames differ in whether a display update follows.
 */
#include "effect_fixture.h"

#include <cstring>
#include <string>

namespace {

// A new record is named "init" and holds 1.0 for parameter 0, 0.5 for parameters 4 and 5, and 0
// for all others.
TEST(Program, NewRecord) {
    CProgram program;
    EXPECT_STREQ(program.name(), "init");
    const float expected[kNumParams] = {1.0f, 0, 0, 0, 0.5f, 0.5f, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < kNumParams; ++i) {
        EXPECT_EQ(program.getParameter(i), expected[i]);
    }
}

// Values outside 0 to 1 are clamped. Index 12 or -1 is ignored on set and reads back as -1.0.
TEST(Program, ClampsValuesAndIgnoresBadIndices) {
    CProgram program;
    program.setParameter(3, 1.5f);
    EXPECT_EQ(program.getParameter(3), 1.0f);
    program.setParameter(3, -0.2f);
    EXPECT_EQ(program.getParameter(3), 0.0f);
    program.setParameter(12, 0.3f);
    program.setParameter(-1, 0.3f);
    EXPECT_EQ(program.getParameter(12), -1.0f);
    EXPECT_EQ(program.getParameter(-1), -1.0f);
}

// Filling the buffer with 'Z' lets the check at out[25] show that getName writes at most 24
// characters plus the terminator.
TEST(Program, CutsNamesAt24Characters) {
    CProgram program;
    program.setName("abcdefghijklmnopqrstuvwxyz0123"); // 30 characters
    char out[40];
    std::memset(out, 'Z', sizeof(out));
    program.getName(out);
    EXPECT_STREQ(out, "abcdefghijklmnopqrstuvwx");
    EXPECT_EQ(out[25], 'Z') << "getName writes 25 bytes at most";
    // A shorter name must replace a longer one completely, leaving no tail of the earlier name.
    program.setName("ab");
    program.getName(out);
    EXPECT_STREQ(out, "ab");
}

// programNameLength gives how many bytes of a name fit in 24 without splitting a UTF-8 sequence,
// and bytes that form no valid sequence count one each. For example, after 23 ASCII bytes a
// two-byte character would need bytes 24 and 25, so the cut falls back to 23. After 22 ASCII bytes
// the same character fits and ends exactly at 24.
TEST(Program, CutsALongUtf8NameBeforeACharacterItWouldSplit) {
    struct Case {
        std::string text;
        std::size_t kept;
    };
    const std::string ascii23(23, 'a');
    const std::string ascii22(22, 'a');
    for (const Case& c : {
             Case{ascii23 + "\xC3\xA9", 23},     // two-byte character across the cut
             Case{ascii22 + "\xC3\xA9", 24},     // ends exactly at the cut
             Case{ascii22 + "\xE2\x82\xAC", 22}, // three bytes, two before the cut
             Case{ascii23 + "\xE2\x82\xAC", 23}, // three bytes, one before the cut
             Case{ascii22 + "\xC3\xA9xyz", 24},  // the cut falls after a whole character
             Case{ascii23 + "\xE9\xE9", 24},     // Windows-1252 letters: every byte counts
             Case{std::string(30, '\xA9'), 24},  // continuation bytes with no lead
         }) {
        // kept is a byte count, and the streamed text identifies the failing case.
        EXPECT_EQ(programNameLength(c.text.c_str()), c.kept) << c.text;
    }
}

// Names and ratios are spot-checked at a few rows. Then every row must have process 0.5 for rows
// 24, 30 and 31 and 1.0 elsewhere, and a name within the 24-character limit.
TEST(FactoryPrograms, Table) {
    const auto& table = factoryPrograms();
    EXPECT_STREQ(table[0].name, "Current");
    EXPECT_STREQ(table[1].name, "Default");
    EXPECT_STREQ(table[32].name, "Bus Comp 3");
    EXPECT_EQ(table[8].ratio, 1.0f);
    EXPECT_EQ(table[3].ratio, 1.0f / 6.0f);
    for (int r = 0; r < kNumPrograms; ++r) {
        const bool clear = r == 24 || r == 30 || r == 31;
        EXPECT_EQ(table[r].process, clear ? 0.5f : 1.0f) << table[r].name;
        EXPECT_LE(std::strlen(table[r].name), 24u);
    }
}

using ProgramStoreTest = EffectTest;

// Each record starts from its factory row with kSpare3 at zero, and record 0 holds exactly the
// values of record 1.
TEST_F(ProgramStoreTest, FactoryFill) {
    for (int r = 0; r < kNumPrograms; ++r) {
        const CProgram& p = effect().program(r);
        EXPECT_STREQ(p.name(), factoryPrograms()[r].name);
        EXPECT_EQ(p.getParameter(kOutput), factoryPrograms()[r].output);
        EXPECT_EQ(p.getParameter(kSpare3), 0.0f);
    }
    for (int i = 0; i < kNumParams; ++i) {
        EXPECT_EQ(effect().program(0).getParameter(i), effect().program(1).getParameter(i));
    }
}

// Selecting program 5 copies its name and values into record 0 and the live parameters. For each
// parameter, in index order, the host sees begin edit, two automate calls with the value, and end
// edit, then a single display update. The dispatcher still answers program 0 while the store's
// index is 5.
TEST_F(ProgramStoreTest, SelectProgramRunsItAndTellsTheHost) {
    // Forget the calls creation made, so only the selection's calls are compared.
    host.calls.clear();
    effect().selectProgram(5);
    EXPECT_EQ(effect().getCurrentProgramIndex(), 5);
    EXPECT_STREQ(effect().program(0).name(), "CompressMed2");
    std::vector<HostCall> expected;
    for (int i = 0; i < kNumParams; ++i) {
        const float v = effect().program(5).getParameter(i);
        EXPECT_EQ(get(i), v);
        EXPECT_EQ(effect().program(0).getParameter(i), v);
        expected.push_back({audioMasterBeginEdit, i, 0, 0.0f, ""});
        expected.push_back({audioMasterAutomate, i, 0, v, ""});
        expected.push_back({audioMasterAutomate, i, 0, v, ""});
        expected.push_back({audioMasterEndEdit, i, 0, 0.0f, ""});
    }
    expected.push_back({audioMasterUpdateDisplay, 0, 0, 0.0f, ""});
    EXPECT_EQ(host.notifications(), expected);
    EXPECT_EQ(dispatch(effGetProgram), 0);
}

// Selecting record 0 itself keeps its name "Current", and a rename then changes record 0's name.
TEST_F(ProgramStoreTest, SelectingTheWorkingProgramKeepsItsName) {
    effect().selectProgram(0);
    EXPECT_STREQ(effect().program(0).name(), "Current");
    effect().renameCurrentProgram("Working");
    EXPECT_STREQ(effect().program(0).name(), "Working");
}

// After selecting 5, a parameter change reaches records 5 and 0, and every other record keeps its
// factory value.
TEST_F(ProgramStoreTest, ParameterChangesReachCurrentRecordAndRecordZeroOnly) {
    effect().selectProgram(5);
    set(kTime, 0.9f);
    EXPECT_EQ(effect().program(5).getParameter(kTime), 0.9f);
    EXPECT_EQ(effect().program(0).getParameter(kTime), 0.9f);
    for (int r = 1; r < kNumPrograms; ++r) {
        if (r != 5) {
            EXPECT_EQ(effect().program(r).getParameter(kTime), factoryPrograms()[r].time) << r;
        }
    }
}

// A 40-character host rename is cut to 24 and applied to both the current record and record 0,
// with no host notification at all.
TEST_F(ProgramStoreTest, HostRenameCutsAndSendsNoDisplayUpdate) {
    effect().selectProgram(3);
    host.calls.clear();
    char name[] = "0123456789012345678901234567890123456789";
    dispatch(effSetProgramName, 0, 0, name);
    EXPECT_STREQ(effect().program(3).name(), "012345678901234567890123");
    EXPECT_STREQ(effect().program(0).name(), "012345678901234567890123");
    EXPECT_TRUE(host.notifications().empty());
}

// An editor rename changes the same two records but, unlike a host rename, sends one
// audioMasterUpdateDisplay.
TEST_F(ProgramStoreTest, EditorRenameUpdatesTheHostDisplay) {
    effect().selectProgram(2);
    host.calls.clear();
    effect().renameCurrentProgram("Mine");
    EXPECT_STREQ(effect().program(2).name(), "Mine");
    EXPECT_STREQ(effect().program(0).name(), "Mine");
    EXPECT_EQ(host.notifications(),
              (std::vector<HostCall>{{audioMasterUpdateDisplay, 0, 0, 0.0f, ""}}));
}

// An editor that records each program name and parameter change the effect forwards to it.
class NameRecorder : public AEffEditor {
public:
    using AEffEditor::AEffEditor;
    void programNameChanged(const char* name) override { names.push_back(name); }
    void setParameter(int index, float value) override { changes.emplace_back(index, value); }
    std::vector<std::string> names;
    std::vector<std::pair<int, float>> changes;
};

// The host rename reaches programNameChanged once. The out-of-range 1.7 reaches the editor's
// setParameter already clamped to 1.0.
TEST_F(ProgramStoreTest, EditorFollowsNamesAndParameters) {
    auto editor = std::make_unique<NameRecorder>(&effect());
    NameRecorder* recorder = editor.get();
    effect().setEditor(std::move(editor));
    char name[] = "Renamed";
    dispatch(effSetProgramName, 0, 0, name);
    set(kOutput, 1.7f);
    EXPECT_EQ(recorder->names, std::vector<std::string>{"Renamed"});
    EXPECT_EQ(recorder->changes, (std::vector<std::pair<int, float>>{{kOutput, 1.0f}}));
}

} // namespace
