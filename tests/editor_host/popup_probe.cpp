/*
 * Locates an entry of this process's open pop-up menu on screen. Top-level windows are enumerated
 * until a visible one of the pop-up class owned by this process turns up. That window is asked for
 * its menu handle, and the midpoint of the entry's rectangle is taken.
 */
#include "popup_probe.h"

namespace {

// The pop-up menus' window class.
constexpr const char* kPopupClass = "#32768";

BOOL CALLBACK findOwnPopup(HWND window, LPARAM found) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    char name[16] = {};
    if (process == GetCurrentProcessId() && IsWindowVisible(window) &&
        GetClassNameA(window, name, sizeof name) > 0 && lstrcmpA(name, kPopupClass) == 0) {
        *reinterpret_cast<HWND*>(found) = window;
        // Returning FALSE stops EnumWindows at the first match, so only one pop-up is ever used.
        return FALSE;
    }
    return TRUE;
}

} // namespace

bool popupEntryCentre(int position, POINT& centre) {
    HWND popup = nullptr;
    EnumWindows(findOwnPopup, reinterpret_cast<LPARAM>(&popup));
    const auto menu =
        popup ? reinterpret_cast<HMENU>(SendMessageA(popup, MN_GETHMENU, 0, 0)) : nullptr;
    RECT entry{};
    if (!menu || !GetMenuItemRect(nullptr, menu, static_cast<UINT>(position), &entry)) {
        return false;
    }
    centre = {(entry.left + entry.right) / 2, (entry.top + entry.bottom) / 2};
    return true;
}
