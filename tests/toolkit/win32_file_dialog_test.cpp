// The system's file dialogs and error message box, shown for a frame in a real parent window. A
// timer of the test reads what each dialog shows from inside its modal loop. The RealInput tests
// wait for keys that win32_dialog_input.sh types with xdotool; run on their own they are skipped.
#include "toolkit/frame.h"
#include "toolkit/platform/file_dialog.h"

#include "win32_host.h"

#include <commdlg.h>
#include <dlgs.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace toolkit {
namespace {

namespace fs = std::filesystem;
using platform::FileDialogRequest;

// Ends any dialog the test left open after this long, so that a lost key fails the test rather
// than hanging it.
constexpr DWORD kDialogPatienceMs = 15000;
// A look every 50 ms, so a dialog is recorded within about one interval of becoming visible and
// well inside the patience above.
constexpr UINT kWatchIntervalMs = 50;

// What a dialog showed, read by the watch timer while it was open.
struct ShownDialog {
    bool seen = false;
    // True when the dialog's owner is the host window itself, not the frame's child window or no
    // window at all.
    bool ownedByTheHostWindow = false;
    // Left empty when the dialog does not answer CDM_GETFOLDERPATH, as a message box does not.
    std::wstring folder;
    std::wstring name;
    // The zero-based index of the selected file type, or CB_ERR when the dialog has no cmb1 combo
    // box.
    LRESULT filter = CB_ERR;
    // The text of every non-empty static control, in child order, so an icon's static without text
    // is not counted.
    std::vector<std::wstring> texts;
    int buttons = 0;
    bool errorIcon = false;
    // The screen centre of the first label: with the pointer resting there, keys go to the dialog
    // and nothing reacts to the pointer.
    POINT label{};
    // Set when the watch had to cancel the dialog because it was still open after
    // kDialogPatienceMs.
    bool forcedShut = false;
};

// Text longer than 511 characters comes back cut short.
std::wstring windowText(HWND window) {
    wchar_t text[512] = {};
    GetWindowTextW(window, text, 512);
    return text;
}

std::wstring className(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

// Watches for the top-level window titled title while a dialog's modal loop runs, records what
// it shows, then runs onShown once.
class DialogWatch {
public:
    using OnShown = std::function<void(HWND dialog, const ShownDialog& shown)>;
    // The timer belongs to the calling thread, so the watch must be made on the thread whose modal
    // loop will show the dialog. A newer watch replaces the older one as the one the timer
    // reaches. Patience is counted from here, not from when the dialog appears.
    DialogWatch(HWND host, std::wstring title, OnShown onShown = {})
        : host_(host), title_(std::move(title)), onShown_(std::move(onShown)) {
        active = this;
        start_ = GetTickCount();
        timer_ = SetTimer(nullptr, 0, kWatchIntervalMs, tick);
    }
    // Clearing active as well as killing the timer leaves any WM_TIMER already queued with nothing
    // to call.
    ~DialogWatch() {
        KillTimer(nullptr, timer_);
        active = nullptr;
    }
    DialogWatch(const DialogWatch&) = delete;
    DialogWatch& operator=(const DialogWatch&) = delete;

    ShownDialog shown;

private:
    // A thread timer carries no object, so the callback reaches the watch through the static
    // active pointer.
    static void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD) {
        if (active) {
            active->look();
        }
    }

    // Called on each tick from inside the dialog's modal loop. The first visible window with the
    // title is recorded and onShown runs once. Later ticks only check the patience, and a dialog
    // that never becomes visible is never cancelled here.
    void look() {
        HWND dialog = FindWindowW(nullptr, title_.c_str());
        if (!dialog || !IsWindowVisible(dialog)) {
            return;
        }
        if (!shown.seen) {
            record(dialog);
            if (onShown_) {
                onShown_(dialog, shown);
            }
        } else if (GetTickCount() - start_ > kDialogPatienceMs) {
            shown.forcedShut = true;
            EnumThreadWindows(GetCurrentThreadId(), cancel, 0);
        }
    }

    // Cancels every dialog of the thread, also one the dialog under test opened over itself.
    static BOOL CALLBACK cancel(HWND window, LPARAM) {
        // "#32770" is the class the system gives its dialogs and message boxes, so a dialog that
        // the one under test opened over itself is cancelled too.
        if (className(window) == L"#32770" && IsWindowVisible(window)) {
            PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
        }
        return TRUE;
    }

    void record(HWND dialog) {
        shown.seen = true;
        // A message box shown without an owner gives null here, which the error test relies on.
        shown.ownedByTheHostWindow = GetWindow(dialog, GW_OWNER) == host_;
        wchar_t text[MAX_PATH] = {};
        // A positive return is the length of the path that was written; zero or less leaves the
        // folder empty.
        if (SendMessageW(dialog, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(text)) > 0) {
            shown.folder = text;
        }
        text[0] = 0;
        if (SendMessageW(dialog, CDM_GETSPEC, MAX_PATH, reinterpret_cast<LPARAM>(text)) > 0) {
            shown.name = text;
        }
        // GetDlgItem returns null for a message box, so filter stays CB_ERR there.
        if (HWND filters = GetDlgItem(dialog, cmb1)) {
            shown.filter = SendMessageW(filters, CB_GETCURSEL, 0, 0);
        }
        for (HWND child = GetWindow(dialog, GW_CHILD); child;
             child = GetWindow(child, GW_HWNDNEXT)) {
            if (className(child) == L"Static" && !windowText(child).empty()) {
                // Only the first labelled static sets the label point, for example the message
                // text of a message box.
                if (shown.texts.empty()) {
                    RECT label{};
                    GetWindowRect(child, &label);
                    shown.label = {(label.left + label.right) / 2, (label.top + label.bottom) / 2};
                }
                shown.texts.push_back(windowText(child));
            }
            shown.buttons += className(child) == L"Button";
            // Every child is asked for its icon and compared with the shared system error icon, so
            // one static showing that icon sets the flag.
            shown.errorIcon |= reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0)) ==
                               LoadIconA(nullptr, IDI_ERROR);
        }
    }

    static inline DialogWatch* active = nullptr;
    HWND host_;
    std::wstring title_;
    OnShown onShown_;
    DWORD start_ = 0;
    UINT_PTR timer_ = 0;
};

// Index 1 is the presets filter, which request() selects and the first test expects to find
// selected.
const std::vector<platform::FileFilter> kPresetFilters{{"All Files", "*.*"},
                                                       {"Tav Presets", "*.tvp"}};

class Win32FileDialog : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        parent = testing::createHostWindow("AmberlowDialogInput", 100, 100);
    }
    void SetUp() override {
        ASSERT_NE(parent, nullptr);
        frame = new CFrame(CRect(0, 0, 400, 309), parent, nullptr);
        ASSERT_NE(frame->getPlatformWindow(), nullptr);
        owner = frame->getPlatformWindow();
        // A folder per process, so runs side by side do not share files; Existing.tvp is the file
        // the load case opens by name.
        folder = fs::temp_directory_path() /
                 ("amberlow-dialogs-" + std::to_string(GetCurrentProcessId()));
        fs::create_directories(folder / "elsewhere");
        std::ofstream(folder / "Existing.tvp") << "preset";
        // The dialogs must leave the working directory where the host had it.
        fs::current_path(folder / "elsewhere");
        testing::pump();
    }
    void TearDown() override {
        delete frame;
        testing::pump();
        // The working directory is moved out of the folder before removing it, since a directory
        // that is current cannot be removed. Removal errors are ignored.
        fs::current_path(fs::temp_directory_path());
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    FileDialogRequest request(std::string_view title, bool saving) const {
        // The first test reads back the folder, the initial name "Named" and filter index 1 from
        // the dialog. The save case expects "Mine" typed with "tvp" to answer Mine.tvp.
        return {title, kPresetFilters, 1, "tvp", saving, folder, "Named", Zoom()};
    }

    // Shows the dialog; answers every answer it gave.
    std::vector<std::optional<fs::path>> show(const FileDialogRequest& request) {
        // The answers are read as soon as showFileDialog returns, so every test expects the
        // dialog's modal loop to have ended by then.
        std::vector<std::optional<fs::path>> answers;
        platform::showFileDialog(owner, request, [&answers](const std::optional<fs::path>& chosen) {
            answers.push_back(chosen);
        });
        return answers;
    }

    static inline HWND parent = nullptr;
    CFrame* frame = nullptr;
    platform::Window* owner = nullptr;
    fs::path folder;
};

// A second request made from inside the first dialog's loop must be answered with no path before
// the first is cancelled, so each list holds exactly one nullopt.
TEST_F(Win32FileDialog, TheDialogShowsTheRequestAndARepeatedRequestIsCancelledAtOnce) {
    std::vector<std::optional<fs::path>> repeated;
    DialogWatch watch(parent, L"Save preset as...", [&](HWND dialog, const ShownDialog&) {
        platform::showFileDialog(
            owner, request("Save preset as...", true),
            [&repeated](const std::optional<fs::path>& chosen) { repeated.push_back(chosen); });
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    const auto answers = show(request("Save preset as...", true));
    ASSERT_TRUE(watch.shown.seen);
    EXPECT_FALSE(watch.shown.forcedShut);
    EXPECT_TRUE(watch.shown.ownedByTheHostWindow);
    EXPECT_EQ(fs::path(watch.shown.folder), folder);
    EXPECT_EQ(watch.shown.name, L"Named");
    EXPECT_EQ(watch.shown.filter, 1) << "the second filter is selected";
    EXPECT_EQ(repeated, (std::vector<std::optional<fs::path>>{std::nullopt}));
    EXPECT_EQ(answers, (std::vector<std::optional<fs::path>>{std::nullopt}));
    EXPECT_EQ(fs::current_path(), folder / "elsewhere");
}

TEST_F(Win32FileDialog, ClosingTheOwnerTakesTheDialogAlong) {
    // Deletes the frame from inside the dialog's modal loop. The dialog must then close before the
    // watch's patience runs out, giving at most one answer and never a path.
    DialogWatch watch(parent, L"Select preset to load...", [this](HWND, const ShownDialog&) {
        delete frame;
        frame = nullptr;
    });
    const auto answers = show(request("Select preset to load...", false));
    ASSERT_TRUE(watch.shown.seen);
    EXPECT_FALSE(watch.shown.forcedShut);
    EXPECT_LE(answers.size(), 1u);
    for (const auto& answer : answers) {
        EXPECT_EQ(answer, std::nullopt);
    }
}

class RealInput : public Win32FileDialog {
protected:
    void SetUp() override {
        // The driver script sets this variable, so a plain run skips instead of waiting for input
        // that never comes.
        if (!std::getenv("AMBERLOW_REAL_INPUT")) {
            GTEST_SKIP() << "needs win32_dialog_input.sh to send real input";
        }
        Win32FileDialog::SetUp();
    }
    // Once the dialog shows, tells the driver to type text into it and press key.
    static DialogWatch::OnShown input(std::string text, std::string key) {
        // Prints "INPUT title|x y|text|key" for the driver, with the first label's screen centre
        // as x and y. The flush makes the line reach the driver while the dialog still blocks this
        // thread.
        return [text, key](HWND dialog, const ShownDialog& shown) {
            char title[256] = {};
            GetWindowTextA(dialog, title, sizeof title);
            std::printf("INPUT %s|%ld %ld|%s|%s\n", title, shown.label.x, shown.label.y,
                        text.c_str(), key.c_str());
            std::fflush(stdout);
        };
    }
};

TEST_F(RealInput, TheDialogAnswersWhatIsTypedAndEscapeCancels) {
    struct Case {
        const char* title;
        bool saving;
        const char* typed;
        const char* key;
        std::optional<fs::path> answer;
    };
    // Typing "Mine" into the save dialog answers folder/Mine.tvp, with the default extension
    // added; Escape answers no path.
    const Case cases[] = {
        {"Save preset as...", true, "Mine", "Return", folder / "Mine.tvp"},
        {"Select preset to load...", false, "Existing.tvp", "Return", folder / "Existing.tvp"},
        {"Select preset to load...", false, "", "Escape", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.title) + " " + c.typed + " " + c.key);
        const std::string title(c.title);
        // Each byte is widened on its own, which gives the right title only for ASCII titles such
        // as these.
        DialogWatch watch(parent, std::wstring(title.begin(), title.end()), input(c.typed, c.key));
        const auto answers = show(request(c.title, c.saving));
        EXPECT_FALSE(watch.shown.forcedShut);
        EXPECT_EQ(answers, (std::vector<std::optional<fs::path>>{c.answer}));
        EXPECT_EQ(fs::current_path(), folder / "elsewhere");
    }
}

TEST_F(RealInput, TheMessageBoxShowsItsTextAndReturnDismissesIt) {
    DialogWatch watch(parent, L"Error...", input("", "Return"));
    // A null owner: the box must stand alone, with one labelled static for the message, one button
    // and the error icon.
    platform::showErrorMessage(nullptr, "Error...", "Error #02: Not a preset file!");
    ASSERT_TRUE(watch.shown.seen);
    EXPECT_FALSE(watch.shown.forcedShut);
    EXPECT_FALSE(watch.shown.ownedByTheHostWindow) << "a message without owner stands alone";
    EXPECT_EQ(watch.shown.texts, (std::vector<std::wstring>{L"Error #02: Not a preset file!"}));
    EXPECT_EQ(watch.shown.buttons, 1);
    EXPECT_TRUE(watch.shown.errorIcon);
}

} // namespace
} // namespace toolkit
