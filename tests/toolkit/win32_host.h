// A stand-in for the host's editor window in the Win32 tests: a visible top-level window of
// the process, and a pump for the messages the system queues meanwhile.
#pragma once

#include "toolkit/platform/win32/win32.h"

namespace toolkit::testing {

inline LRESULT CALLBACK hostProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

// A visible window titled title at (x, y), of the editor's size.
inline HWND createHostWindow(const char* title, int x, int y) {
    WNDCLASSA host{};
    host.lpfnWndProc = hostProcedure;
    host.hInstance = GetModuleHandleA(nullptr);
    host.lpszClassName = "AmberlowTestHost";
    RegisterClassA(&host);
    return CreateWindowExA(0, "AmberlowTestHost", title, WS_POPUP | WS_VISIBLE, x, y, 400, 309,
                           nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}

// Handles everything queued, turning key presses into characters as a host's loop does.
inline void pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

} // namespace toolkit::testing
