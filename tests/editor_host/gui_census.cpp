#include "gui_census.h"

#include <windows.h>

#include <cstdint>

namespace {

// Handle values carry a table index in their low 16 bits; Wine accepts an index alone for any
// live object, so asking about every index finds every object.
constexpr std::uintptr_t kHandleIndices = 0x10000;

BOOL CALLBACK countWindow(HWND, LPARAM counter) {
    ++*reinterpret_cast<int*>(counter);
    return TRUE;
}

BOOL CALLBACK countOwnTopLevelWindow(HWND window, LPARAM counter) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId()) {
        countWindow(window, counter);
        EnumChildWindows(window, countWindow, counter);
    }
    return TRUE;
}

} // namespace

GuiCensus takeGuiCensus() {
    GuiCensus census;
    for (std::uintptr_t index = 1; index < kHandleIndices; ++index) {
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0) {
            ++census.gdiObjects;
        }
        if (IsMenu(reinterpret_cast<HMENU>(index))) {
            ++census.menus;
        }
    }
    EnumWindows(countOwnTopLevelWindow, reinterpret_cast<LPARAM>(&census.windows));
    return census;
}
