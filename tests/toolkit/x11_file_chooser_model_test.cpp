// The built-in file chooser's logic over real folders: what it lists, how keys and clicks move
// through it, and what it answers when opening and saving.
#include "toolkit/platform/x11/file_chooser_model.h"

#include "temporary_directory.h"
#include "x11_preset_request.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace toolkit::x11 {
namespace {

namespace fs = std::filesystem;

class FileChooserModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Alpha comes before Alpha/inner because create_directory makes no parents.
        for (const char* folder : {"beta", "Alpha", ".hidden", "Alpha/inner"}) {
            fs::create_directory(dir / folder);
        }
        // ".dot.tvp" matches the preset filter, so it shows that hidden names are left out even
        // when they match.
        for (const char* file : {"a.tvp", "B.TVP", "c.txt", "noext", ".dot.tvp", "Alpha/x.tvp"}) {
            std::ofstream(dir / file) << "x";
        }
    }

    platform::FileDialogRequest request(bool saving) const {
        return testing::presetRequest(saving, dir.path());
    }

    static std::vector<std::string> labels(const FileChooserModel& model) {
        std::vector<std::string> out;
        for (const ChooserEntry& entry : model.entries()) {
            // A slash marks folders, so the expected lists tell a folder from a file of the same
            // name.
            out.push_back(entry.label + (entry.folder ? "/" : ""));
        }
        return out;
    }

    static std::string selectedLabel(const FileChooserModel& model) {
        // The text "(none)" stands for no selection at all.
        return model.selected() ? model.entries()[*model.selected()].label : "(none)";
    }

    static void type(FileChooserModel& model, const std::string& name) {
        // Selecting the whole field first makes the typed text replace the name instead of being
        // added to it.
        model.selectAllOfName();
        model.type(name);
    }

    TemporaryDirectory dir;
};

TEST_F(FileChooserModelTest, ListsFoldersFirstThenTheFilesOfTheFilterWithoutHiddenOnes) {
    FileChooserModel model(request(false));
    EXPECT_EQ(model.folder(), dir.path());
    // Order: "..", then folders, then files, each sorted without regard to case (Alpha before
    // beta, a.tvp before B.TVP). The hidden entries never appear.
    EXPECT_EQ(labels(model), (std::vector<std::string>{"../", "Alpha/", "beta/", "a.tvp", "B.TVP"}))
        << "the extension matches regardless of case";
    model.selectFilter(0);
    EXPECT_EQ(labels(model), (std::vector<std::string>{"../", "Alpha/", "beta/", "a.tvp", "B.TVP",
                                                       "c.txt", "noext"}))
        << "\"*.*\" takes names without a dot too";
    // Only filter indices that exist are taken; 7 is out of range, so the filter stays at 0.
    model.selectFilter(7);
    EXPECT_EQ(model.filter(), 0u) << "a filter that does not exist changes nothing";
}

TEST_F(FileChooserModelTest, SeveralPatternsInOneFilterAndNoFiltersAtAll) {
    platform::FileDialogRequest r = request(false);
    // The patterns are split at "; ", and "*.TVP" still matches a.tvp.
    r.filters = {{"Text and presets", "*.txt; *.TVP"}};
    EXPECT_EQ(labels(FileChooserModel(r)),
              (std::vector<std::string>{"../", "Alpha/", "beta/", "a.tvp", "B.TVP", "c.txt"}));
    r.filters.clear();
    // With no filters, everything that is not hidden is listed: "..", two folders and four files
    // make 7.
    EXPECT_EQ(labels(FileChooserModel(r)).size(), 7u);
}

TEST_F(FileChooserModelTest, KeysMoveTheSelectionWithinTheList) {
    struct KeyCase {
        std::vector<ChooserKey> keys;
        std::string expected;
    };
    using K = ChooserKey;
    // The list is "..", Alpha, beta, a.tvp, B.TVP, with 2 visible rows. With no selection, Down
    // takes the first entry and Up the last. PageDown acts as if from before index 0, landing at
    // index 1 (Alpha), and stops at the last entry. From B.TVP (4), PageUp moves 2 rows to beta
    // (2).
    const std::vector<KeyCase> cases{
        {{}, "(none)"},
        {{K::down}, ".."},
        {{K::up}, "B.TVP"},
        {{K::down, K::down, K::down}, "beta"},
        {{K::down, K::up, K::up}, ".."},
        {{K::end}, "B.TVP"},
        {{K::end, K::home}, ".."},
        {{K::pageDown}, "Alpha"},
        {{K::pageDown, K::pageDown, K::pageDown, K::pageDown}, "B.TVP"},
        {{K::end, K::pageUp}, "beta"},
    };
    for (const KeyCase& c : cases) {
        // A fresh model for each case, so no selection carries over.
        FileChooserModel model(request(false));
        model.setVisibleRows(2);
        for (const ChooserKey key : c.keys) {
            model.press(key, false);
        }
        EXPECT_EQ(selectedLabel(model), c.expected) << c.keys.size() << " keys";
    }
}

TEST_F(FileChooserModelTest, TheListScrollsToKeepTheSelectionInView) {
    FileChooserModel model(request(false));
    model.setVisibleRows(2);
    model.press(ChooserKey::end, false);
    // End selects index 4, and the list scrolls so that rows 3 and 4 are shown.
    EXPECT_EQ(model.topRow(), 3u);
    model.scroll(-10);
    EXPECT_EQ(model.topRow(), 0u);
    model.scroll(10);
    // Scrolling is clamped between 0 and 5 entries − 2 rows = 3.
    EXPECT_EQ(model.topRow(), 3u) << "no further than the last full page";
}

TEST_F(FileChooserModelTest, ReturnOpensAFolderAndBackSpaceGoesBackToIt) {
    FileChooserModel model(request(false));
    model.press(ChooserKey::down, false);
    model.press(ChooserKey::down, false);
    // Two Downs select Alpha, and Return enters it.
    model.press(ChooserKey::enter, false);
    EXPECT_EQ(model.folder(), dir / "Alpha");
    EXPECT_EQ(labels(model), (std::vector<std::string>{"../", "inner/", "x.tvp"}));
    model.press(ChooserKey::backSpace, false);
    EXPECT_EQ(model.folder(), dir.path());
    EXPECT_EQ(selectedLabel(model), "Alpha") << "the folder just left stays selected";
    // Entry 0 is "..", which leaves the temporary folder and selects it in its parent.
    model.activate(0);
    EXPECT_EQ(model.folder(), dir.path().parent_path());
    EXPECT_EQ(selectedLabel(model), dir.path().filename().string());
    // Moving between folders never finishes the dialog.
    EXPECT_FALSE(model.finished());
}

TEST_F(FileChooserModelTest, TheRootHasNoParentEntry) {
    platform::FileDialogRequest r = request(false);
    r.directory = "/";
    FileChooserModel model(r);
    EXPECT_EQ(model.folder(), fs::path("/"));
    ASSERT_FALSE(model.entries().empty());
    // The root lists no ".." entry, and BackSpace there stays put.
    EXPECT_NE(model.entries().front().label, "..");
    model.press(ChooserKey::backSpace, false);
    EXPECT_EQ(model.folder(), fs::path("/"));
}

TEST_F(FileChooserModelTest, OpeningTakesOnlyAnExistingFile) {
    struct OpenCase {
        std::string typed;
        std::optional<fs::path> chosen;
        std::string notice;
    };
    // A name without an extension gets .tvp when it does not exist as typed ("a"), but "noext" is
    // taken as it stands. Paths relative to the folder and absolute paths both work. A missing
    // file or folder leaves a notice and no answer.
    const std::vector<OpenCase> cases{
        {"a.tvp", dir / "a.tvp", ""},
        {"a", dir / "a.tvp", ""},
        {"noext", dir / "noext", ""},
        {"Alpha/x", dir / "Alpha/x.tvp", ""},
        {(dir / "c.txt").string(), dir / "c.txt", ""},
        {"missing", std::nullopt, "\"missing.tvp\" was not found."},
        {"gone/x.tvp", std::nullopt, "The folder \"gone\" does not exist."},
    };
    for (const OpenCase& c : cases) {
        // A fresh model each time, because an accepted model no longer changes.
        FileChooserModel model(request(false));
        type(model, c.typed);
        model.press(ChooserKey::enter, false);
        EXPECT_EQ(model.chosen(), c.chosen) << c.typed;
        // The model finishes exactly when it has an answer.
        EXPECT_EQ(model.finished(), c.chosen.has_value()) << c.typed;
        EXPECT_EQ(model.notice(), c.notice) << c.typed;
    }
}

TEST_F(FileChooserModelTest, SelectingAFileFillsTheNameAndReturnOrADoubleClickTakesIt) {
    FileChooserModel model(request(false));
    // Index 4 is B.TVP; selecting it copies its name into the field.
    model.select(4);
    EXPECT_EQ(model.name().text(), "B.TVP");
    model.press(ChooserKey::enter, false);
    EXPECT_EQ(model.state(), ChooserState::accepted);
    EXPECT_EQ(model.chosen(), dir / "B.TVP");

    FileChooserModel clicked(request(false));
    // Activating a file (index 3, a.tvp) takes it at once.
    clicked.activate(3);
    EXPECT_EQ(clicked.chosen(), dir / "a.tvp");
}

TEST_F(FileChooserModelTest, ANameKeptWhileGoingIntoAFolderMeansThatNameThere) {
    FileChooserModel model(request(true));
    // In a saving dialog the name taken from a.tvp stays in the field while Alpha (index 1) is
    // entered, so accepting saves there.
    model.select(3);
    model.activate(1);
    EXPECT_EQ(model.name().text(), "a.tvp");
    model.accept();
    EXPECT_EQ(model.chosen(), dir / "Alpha/a.tvp");
}

TEST_F(FileChooserModelTest, ATypedFolderNameOpensTheFolderAndEmptiesTheField) {
    FileChooserModel model(request(true));
    // A typed folder name is opened rather than answered, and ".." goes back up; neither finishes
    // the dialog.
    type(model, "Alpha");
    model.accept();
    EXPECT_EQ(model.folder(), dir / "Alpha");
    EXPECT_EQ(model.name().text(), "");
    type(model, "..");
    model.accept();
    EXPECT_EQ(model.folder(), dir.path());
    EXPECT_FALSE(model.finished());
}

TEST_F(FileChooserModelTest, SavingAddsTheDefaultExtensionOnlyToANameWithout) {
    // An extension is added only when the name has none; "beta/Deep" goes into the subfolder. The
    // last case shows that the field's single-byte text is converted when it becomes a path.
    const std::vector<std::pair<std::string, fs::path>> cases{
        {"Mix one", dir / "Mix one.tvp"},       {"mix.txt", dir / "mix.txt"},
        {"inner.v2.tvp", dir / "inner.v2.tvp"}, {"beta/Deep", dir / "beta/Deep.tvp"},
        {"caf\xE9", dir / "caf\xC3\xA9.tvp"},
    };
    for (const auto& [typed, expected] : cases) {
        FileChooserModel model(request(true));
        // A saving dialog gives the name field the focus from the start.
        EXPECT_EQ(model.focus(), ChooserFocus::name) << "a saving dialog starts in the name field";
        type(model, typed);
        model.press(ChooserKey::enter, false);
        EXPECT_EQ(model.chosen(), expected) << typed;
    }
}

TEST_F(FileChooserModelTest, SavingOverAnExistingFileAsksFirst) {
    FileChooserModel model(request(true));
    type(model, "a");
    model.press(ChooserKey::enter, false);
    // Saving onto the existing a.tvp opens a question instead of answering.
    EXPECT_EQ(model.state(), ChooserState::confirmingOverwrite);
    EXPECT_EQ(model.notice(), "\"a.tvp\" already exists. Replace it?");
    EXPECT_FALSE(model.chosen());
    // While the question is open, typing and list keys are ignored.
    model.type("ignored");
    model.press(ChooserKey::down, false);
    EXPECT_EQ(model.name().text(), "a") << "nothing else happens while the question is open";
    model.press(ChooserKey::escape, false);
    EXPECT_EQ(model.state(), ChooserState::browsing) << "Escape answers no, the dialog stays";
    EXPECT_EQ(model.notice(), "");
    // Return asks again, and a yes answers with the existing file.
    model.press(ChooserKey::enter, false);
    model.answerOverwrite(true);
    EXPECT_EQ(model.state(), ChooserState::accepted);
    EXPECT_EQ(model.chosen(), dir / "a.tvp");
}

TEST_F(FileChooserModelTest, EscapeCancelsAndNothingChangesTheAnswerAfterwards) {
    FileChooserModel model(request(true));
    type(model, "new");
    model.press(ChooserKey::escape, false);
    EXPECT_EQ(model.state(), ChooserState::cancelled);
    // Once cancelled, neither accept nor Return changes the state.
    model.accept();
    model.press(ChooserKey::enter, false);
    EXPECT_EQ(model.state(), ChooserState::cancelled);
    EXPECT_FALSE(model.chosen());
}

TEST_F(FileChooserModelTest, TabAndTypingMoveTheFocusAndTheKeysFollowIt) {
    FileChooserModel model(request(false));
    // An opening dialog starts in the list; typing moves the focus to the name field.
    EXPECT_EQ(model.focus(), ChooserFocus::list);
    model.type("b");
    EXPECT_EQ(model.focus(), ChooserFocus::name);
    model.press(ChooserKey::backSpace, false);
    EXPECT_EQ(model.folder(), dir.path()) << "BackSpace in the name field edits the name";
    EXPECT_EQ(model.name().text(), "");
    // Tab moves the focus back, and Home then acts on the list again.
    model.press(ChooserKey::tab, false);
    EXPECT_EQ(model.focus(), ChooserFocus::list);
    model.press(ChooserKey::home, false);
    EXPECT_EQ(selectedLabel(model), "..");
}

TEST_F(FileChooserModelTest, ANameWithNoWindows1252SpellingIsAnsweredAsItStandsOnDisk) {
    // A file name that the name field cannot show; it sorts so that it lands at index 3, ahead of
    // a.tvp.
    const fs::path odd = dir / "\xE6\x97\xA5\xE6\x9C\xAC.tvp";
    std::ofstream(odd) << "x";
    FileChooserModel model(request(false));
    model.select(3);
    // The field shows question marks, but accepting answers the real path on disk.
    EXPECT_EQ(model.name().text(), "??.tvp");
    model.accept();
    EXPECT_EQ(model.chosen(), odd);
}

TEST_F(FileChooserModelTest, AVanishedStartFolderFallsBackToItsNearestParent) {
    platform::FileDialogRequest r = request(false);
    // A missing start folder falls back to its nearest existing parent, and a file falls back to
    // the folder holding it.
    r.directory = dir / "gone/deeper";
    EXPECT_EQ(FileChooserModel(r).folder(), dir.path());
    r.directory = dir / "a.tvp";
    EXPECT_EQ(FileChooserModel(r).folder(), dir.path()) << "a file is no folder to start in";
}

TEST_F(FileChooserModelTest, AFolderThatCannotBeReadIsShownEmptyWithANotice) {
    platform::FileDialogRequest r = request(false);
    r.directory = dir / "beta";
    FileChooserModel model(r);
    // The start folder is removed after the model has been built. Choosing a filter then lists it
    // again and hits the failure.
    fs::remove(dir / "beta");
    model.selectFilter(0);
    EXPECT_EQ(model.notice(), "This folder cannot be read.");
    // Only ".." remains, so Down and Return lead back to the parent, and the notice is cleared
    // there.
    EXPECT_EQ(labels(model), (std::vector<std::string>{"../"}));
    model.press(ChooserKey::down, false);
    model.press(ChooserKey::enter, false);
    EXPECT_EQ(model.folder(), dir.path());
    EXPECT_EQ(model.notice(), "");
}

} // namespace
} // namespace toolkit::x11
