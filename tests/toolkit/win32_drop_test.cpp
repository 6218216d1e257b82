// Drag and drop on Windows for real: a drag started with the system's own drag loop and moved by
// real pointer input (xdotool on the virtual display) over a frame in a real parent window; the
// data of other applications' data objects read within their bounds; and object linking started
// and ended by the editor's window on its own thread without disturbing the host's.
#include "toolkit/frame.h"
#include "toolkit/platform/win32/child_window.h"
#include "toolkit/platform/win32/drag_drop_session.h"
#include "toolkit/platform/win32/ole_drag_data.h"

#include "drop_view.h"
#include "win32_drag_source.h"
#include "win32_host.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace toolkit {
namespace {

using testing::DropView;
using testing::fileList;
using testing::pump;
using testing::TestDataObject;
using testing::TestDropSource;

// What an item of the drag data reads as: "T:text" or "F:path", one per item.
std::vector<std::string> itemsOf(IDataObject* data) {
    win32::OleDragData drag(data);
    std::vector<std::string> items;
    for (std::int32_t i = 0; i < drag.count(); ++i) {
        items.push_back((drag.kind() == platform::DragKind::text ? "T:" : "F:") + drag.item(i));
    }
    return items;
}

TEST(Win32DragData, TextAndFileListsAreReadWithinTheirBlocks) {
    const std::string files = fileList({"C:\\a.tvp", "C:\\b c\\d.tvb", "C:\\e"}, false);
    struct Case {
        const char* what;
        CLIPFORMAT format;
        std::string bytes;
        std::vector<std::string> items;
    };
    const std::vector<Case> cases = {
        {"text", CF_TEXT, std::string("Vocal bus\0tail", 14), {"T:Vocal bus"}},
        {"text without its zero", CF_TEXT, "abc", {"T:abc"}},
        {"narrow files", CF_HDROP, files, {"F:C:\\a.tvp", "F:C:\\b c\\d.tvb", "F:C:\\e"}},
        {"wide files",
         CF_HDROP,
         fileList({"C:\\x.tvp", "D:\\y"}, true),
         {"F:C:\\x.tvp", "F:D:\\y"}},
        {"no files", CF_HDROP, fileList({}, false), {}},
        {"file list without its end", CF_HDROP, files.substr(0, files.size() - 2), {}},
        {"file list offset past its end", CF_HDROP, std::string(files).replace(0, 1, "\x7f"), {}},
        {"header cut short", CF_HDROP, files.substr(0, 10), {}},
        {"another format", CF_BITMAP, "whatever", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* data = new TestDataObject(c.format, c.bytes);
        EXPECT_EQ(itemsOf(data), c.items);
        data->Release();
    }
}

// The result of a probe initialising single-threaded COM on the calling thread: S_OK when
// nothing was initialised, S_FALSE when single-threaded COM was, RPC_E_CHANGED_MODE when
// multithreaded COM was. The probe's own initialisation is undone.
HRESULT comOnThisThread() {
    const HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (SUCCEEDED(result)) {
        CoUninitialize();
    }
    return result;
}

TEST(Win32DragDropSession, EndsOnlyWhatItStartedAndOnlyOnItsOwnThread) {
    std::thread([] {
        {
            const win32::DragDropSession session;
            EXPECT_TRUE(session.isActive());
        }
        EXPECT_EQ(comOnThisThread(), S_OK) << "ended again";
    }).join();

    std::thread([] {
        ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
        {
            const win32::DragDropSession session;
            EXPECT_FALSE(session.isActive());
        }
        EXPECT_EQ(comOnThisThread(), RPC_E_CHANGED_MODE) << "the host's COM is still there";
        CoUninitialize();
    }).join();

    std::thread([] {
        ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
        {
            const win32::DragDropSession session;
            EXPECT_TRUE(session.isActive());
        }
        EXPECT_EQ(comOnThisThread(), S_FALSE) << "the host's initialisation is still there";
        OleUninitialize();
    }).join();

    // Started on a thread of its own: the main thread must stay free of object linking for the
    // window tests.
    win32::DragDropSession* elsewhere = nullptr;
    std::thread([&elsewhere] { elsewhere = new win32::DragDropSession; }).join();
    std::thread([elsewhere] {
        ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
        delete elsewhere;
        EXPECT_EQ(comOnThisThread(), S_FALSE) << "another thread's end touches nothing here";
        OleUninitialize();
    }).join();
}

// Starts the system's drag loop when pressed, as a drag source inside another application would
// on a press, and records how it ended.
class DragStart : public testing::RecordingView {
public:
    DragStart(const CRect& size, IDataObject* data)
        : RecordingView(size, kColorWhite), data_(data) {}
    void onMouseDown(CDrawContext*, const CPoint&, std::int32_t) override {
        result = DoDragDrop(data_, &source, DROPEFFECT_COPY | DROPEFFECT_MOVE, &effect);
        ended = true;
    }

    TestDropSource source;
    HRESULT result = E_FAIL;
    DWORD effect = 0xFFFF;
    bool ended = false;

private:
    IDataObject* data_;
};

// A frame in a host window, opened by a host that leaves object linking on its user-interface
// thread to the editor (one that built the effect on a worker thread, say), with a view that takes
// drops (and keeps their data) and one that refuses them.
class Win32Drop : public ::testing::Test {
protected:
    static void SetUpTestSuite() { parent = testing::createHostWindow("drop host", 450, 20); }
    // The host window is left to the process's end: destroying a top-level window waits on the
    // display's missing window manager.
    void SetUp() override {
        ASSERT_NE(parent, nullptr);
        frame = new CFrame(CRect(0, 0, 400, 309), parent, nullptr);
        ASSERT_TRUE(frame->isDropActive());
        window = static_cast<win32::Win32ChildWindow*>(frame->getPlatformWindow())->handle();
        taker = new DropView(CRect(100, 100, 200, 200), true, true);
        refuser = new DropView(CRect(250, 100, 350, 200), false);
        frame->addView(taker);
        frame->addView(refuser);
    }
    void TearDown() override {
        delete frame;
        pump();
    }

    // Presses on the drag start, moves the pointer in steps to to, and releases it there, with
    // real input; returns when the drag loop has ended.
    void dragWithRealInput(DragStart* start, CPoint to) {
        RECT r{};
        GetWindowRect(window, &r);
        const CPoint from = start->getViewSize().topLeft().offset(5, 5);
        std::string command =
            "/usr/bin/xdotool mousemove " + screen(r, from) + " sleep 0.2 mousedown 1 sleep 0.3";
        for (int step = 1; step <= 4; ++step) {
            const CPoint at(from.h + (to.h - from.h) * step / 4,
                            from.v + (to.v - from.v) * step / 4);
            command += " mousemove " + screen(r, at) + " sleep 0.1";
        }
        command += " sleep 0.2 mouseup 1";
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION input{};
        ASSERT_TRUE(CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                   nullptr, &startup, &input))
            << "xdotool is needed to move the real pointer";
        const DWORD begin = GetTickCount();
        while (!start->ended && GetTickCount() - begin < 15000) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
            pump();
        }
        WaitForSingleObject(input.hProcess, 5000);
        CloseHandle(input.hThread);
        CloseHandle(input.hProcess);
        ASSERT_TRUE(start->ended) << "the drag loop never ended";
    }

    static std::string screen(const RECT& window, CPoint at) {
        return std::to_string(window.left + at.h) + " " + std::to_string(window.top + at.v);
    }

    static inline HWND parent = nullptr;
    HWND window = nullptr;
    CFrame* frame = nullptr;
    DropView* taker = nullptr;
    DropView* refuser = nullptr;
};

TEST_F(Win32Drop, ObjectLinkingRunsOnTheWindowsThreadWhileTheWindowIsOpen) {
    EXPECT_EQ(comOnThisThread(), S_FALSE) << "started with the window";
    delete frame;
    frame = nullptr;
    EXPECT_EQ(comOnThisThread(), S_OK) << "ended with the window";
}

// The drags start on a view that refuses drops and cross the background.
TEST_F(Win32Drop, ARealDropIsACopyWhereAViewTakesItAndNothingWhereOneRefusesIt) {
    struct Case {
        const char* what;
        CLIPFORMAT format;
        std::string bytes;
        CPoint to;
        DWORD effect;
        // What the source showed while the drag hovered, each change once.
        std::vector<DWORD> shown;
        std::string takerEvents;
        std::string refuserEvents;
    };
    const std::vector<Case> cases = {
        {"text taken",
         CF_TEXT,
         "Vocal bus",
         {150, 150},
         DROPEFFECT_COPY,
         {DROPEFFECT_NONE, DROPEFFECT_COPY},
         "enter 1;drop T:Vocal bus;leave;",
         ""},
        {"files refused",
         CF_HDROP,
         fileList({"C:\\a.tvp", "C:\\b.tvb"}, false),
         {300, 150},
         DROPEFFECT_NONE,
         {DROPEFFECT_NONE},
         "",
         // Told "none" where it is, the system leaves instead of dropping.
         "enter 2;leave;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        taker->events.clear();
        refuser->events.clear();
        auto* data = new TestDataObject(c.format, c.bytes);
        auto* start = new DragStart(CRect(10, 10, 60, 60), data);
        frame->addView(start);
        dragWithRealInput(start, c.to);
        EXPECT_EQ(start->result, DRAGDROP_S_DROP);
        EXPECT_EQ(start->effect, c.effect);
        EXPECT_EQ(start->source.shown, c.shown) << "a copy only over the view that takes it";
        EXPECT_EQ(taker->events, c.takerEvents);
        EXPECT_EQ(refuser->events, c.refuserEvents);
        frame->removeView(start);
        taker->release();
        data->Release();
    }
}

TEST_F(Win32Drop, ATakenDropKeepsTheSourcesDataAliveForTheView) {
    bool deleted = false;
    auto* data = new TestDataObject(CF_TEXT, "kept", &deleted);
    auto* start = new DragStart(CRect(10, 10, 60, 60), data);
    frame->addView(start);
    dragWithRealInput(start, {150, 150});
    data->Release();
    ASSERT_NE(taker->kept, nullptr);
    EXPECT_FALSE(deleted) << "the container holds a reference";
    EXPECT_EQ(DropView::items(taker->kept), " T:kept");
    taker->release();
    EXPECT_TRUE(deleted);
}

} // namespace
} // namespace toolkit
