/*
 * Hosts the plug-in's editor in a top-level window. open asks the effect for its rectangle,
 * creates the window on first use, fits its client area to that rectangle and hands the handle to
 * effEditOpen. It then starts a timer whose messages procedure turns into effEditIdle calls. close
 * stops the timer and closes the editor but keeps the window for the next open. The object passes
 * itself to CreateWindowExA so that procedure can find it through windowOwner, and procedure also
 * counts the wheel messages that takeWheelMessages hands out.
 */
#include "editor_window.h"

#include "window_owner.h"

namespace {

constexpr const char* kEditorWindowClass = "AmberlowEditorHost";
constexpr UINT_PTR kIdleTimer = 1;
// Hosts idle their editors about thirty times a second.
constexpr UINT kIdleIntervalMs = 33;
// Where the window appears on the display: away from the corner, wholly on screen.
constexpr int kScreenX = 40;
constexpr int kScreenY = 40;
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

} // namespace

bool EditorWindow::rect(ERect& out) {
    ERect* answer = nullptr;
    // The plug-in writes a pointer to an ERect into answer; a zero return and a null pointer both
    // count as no rectangle.
    if (effect_.dispatcher(&effect_, effEditGetRect, 0, 0, &answer, 0.0f) == 0 || !answer) {
        return false;
    }
    out = *answer;
    return true;
}

bool EditorWindow::open(std::string& error) {
    if (open_) {
        error = "already open";
        return false;
    }
    ERect area{};
    if (!rect(area)) {
        error = "the plug-in reports no editor rectangle";
        return false;
    }
    // The window is made only on the first open and reused afterwards, which is why resize runs on
    // every open.
    if (!window_ && !createWindow(area, error)) {
        return false;
    }
    // Reopened, the editor may have another size: it was chosen while it was open.
    resize(area.right - area.left, area.bottom - area.top);
    // When effEditOpen answers zero, the window stays but open_ stays false and no timer runs.
    if (effect_.dispatcher(&effect_, effEditOpen, 0, 0, window_, 0.0f) == 0) {
        error = "the editor did not open";
        return false;
    }
    open_ = true;
    // The 33 ms interval gives about 30 idle calls a second, and the timer starts only once open_
    // is true.
    SetTimer(window_, kIdleTimer, kIdleIntervalMs, nullptr);
    return true;
}

void EditorWindow::close() {
    if (!open_) {
        return;
    }
    // The timer is stopped and open_ cleared before effEditClose, so an idle message dispatched
    // while the editor closes finds idle doing nothing.
    KillTimer(window_, kIdleTimer);
    open_ = false;
    effect_.dispatcher(&effect_, effEditClose, 0, 0, nullptr, 0.0f);
}

void EditorWindow::idle() {
    if (open_) {
        effect_.dispatcher(&effect_, effEditIdle, 0, 0, nullptr, 0.0f);
    }
}

std::string EditorWindow::title() const {
    // The process id keeps titles apart between host processes, e.g. AmberlowHost-4120.
    return "AmberlowHost-" + std::to_string(GetCurrentProcessId());
}

POINT EditorWindow::origin() const {
    POINT corner{0, 0};
    if (window_) {
        // Maps the client area's (0,0) to screen coordinates; without a window the answer stays
        // (0,0).
        ClientToScreen(window_, &corner);
    }
    return corner;
}

SIZE EditorWindow::clientSize() const {
    RECT client{};
    if (window_) {
        GetClientRect(window_, &client);
    }
    return SIZE{client.right - client.left, client.bottom - client.top};
}

bool EditorWindow::resize(int width, int height) {
    RECT frame{0, 0, width, height};
    // Sizes of zero or less are refused. AdjustWindowRect grows the wanted client rectangle into
    // the full frame for kWindowStyle by adding the caption and border sizes, so a 400x300 client
    // asks for a larger outer window.
    if (!window_ || width <= 0 || height <= 0 || !AdjustWindowRect(&frame, kWindowStyle, FALSE)) {
        return false;
    }
    // Only the size changes; position, z order and activation stay as they are.
    return SetWindowPos(window_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE) != FALSE;
}

int EditorWindow::takeWheelMessages() {
    // Reading and resetting together puts each wheel message in exactly one answer.
    const int count = wheelMessages_;
    wheelMessages_ = 0;
    return count;
}

bool EditorWindow::createWindow(const ERect& area, std::string& error) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kEditorWindowClass;
    RegisterClassA(&windowClass);

    RECT frame{0, 0, area.right - area.left, area.bottom - area.top};
    AdjustWindowRect(&frame, kWindowStyle, FALSE);
    const std::string name = title();
    // this goes in as the creation parameter, from which procedure later finds the object.
    window_ = CreateWindowExA(0, kEditorWindowClass, name.c_str(), kWindowStyle, kScreenX, kScreenY,
                              frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                              GetModuleHandleA(nullptr), this);
    if (!window_) {
        error = "cannot create the host window (error " + std::to_string(GetLastError()) + ")";
        return false;
    }
    ShowWindow(window_, SW_SHOWNORMAL);
    UpdateWindow(window_);
    return true;
}

LRESULT CALLBACK EditorWindow::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = windowOwner<EditorWindow>(window, message, lParam);
    // Only the idle timer is handled here; any other timer and every other message go to
    // DefWindowProcA.
    if (message == WM_TIMER && wParam == kIdleTimer && self) {
        self->idle();
        return 0;
    }
    // Wheel messages are counted and still passed on to DefWindowProcA.
    if ((message == WM_MOUSEWHEEL || message == WM_MOUSEHWHEEL) && self) {
        ++self->wheelMessages_;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
