#include "toolkit/platform/screen.h"

#include "toolkit/platform/win32/win32.h"

namespace toolkit::platform {

// The window's own density where the system has per-monitor densities (Windows 10 1607 and
// later, found at run time so that the plug-in still loads on older systems); else the system's.
std::int32_t screenDpi(NativeWindow window) {
    using DpiForWindow = UINT(WINAPI*)(HWND);
    static const auto dpiForWindow = reinterpret_cast<DpiForWindow>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    HWND hwnd = reinterpret_cast<HWND>(window);
    if (dpiForWindow && hwnd) {
        if (const UINT dpi = dpiForWindow(hwnd)) {
            return static_cast<std::int32_t>(dpi);
        }
    }
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen) {
        ReleaseDC(nullptr, screen);
    }
    return dpi > 0 ? dpi : 96;
}

} // namespace toolkit::platform
