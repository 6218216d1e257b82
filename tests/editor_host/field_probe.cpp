/*
 * Finds the first visible Edit control among the host window's descendants and reports its
 * rectangle in the host's client coordinates and its font height.
 */
#include "field_probe.h"

#include <cstdlib>

namespace {

BOOL CALLBACK findEdit(HWND window, LPARAM found) {
    // Class names longer than seven characters are cut to seven, so they never compare equal to
    // Edit.
    char name[8] = {};
    if (IsWindowVisible(window) && GetClassNameA(window, name, sizeof name) > 0 &&
        lstrcmpiA(name, "Edit") == 0) {
        *reinterpret_cast<HWND*>(found) = window;
        // FALSE stops the enumeration at the first match.
        return FALSE;
    }
    return TRUE;
}

} // namespace

bool openTextField(HWND host, RECT& rect, int& fontHeight) {
    HWND edit = nullptr;
    EnumChildWindows(host, findEdit, reinterpret_cast<LPARAM>(&edit));
    const auto font =
        edit ? reinterpret_cast<HFONT>(SendMessageA(edit, WM_GETFONT, 0, 0)) : nullptr;
    LOGFONTA description{};
    // No edit control, a control using the system font (WM_GETFONT answers null) or an unreadable
    // font all count as no open field.
    if (!font || GetObjectA(font, sizeof description, &description) == 0) {
        return false;
    }
    GetWindowRect(edit, &rect);
    // A RECT is two POINTs, so mapping two points moves both corners from screen to client
    // coordinates.
    MapWindowPoints(nullptr, host, reinterpret_cast<POINT*>(&rect), 2);
    // lfHeight may be negative, as a character height, or positive; the absolute value is taken
    // either way, so -16 gives 16.
    fontHeight = std::abs(description.lfHeight);
    return true;
}
