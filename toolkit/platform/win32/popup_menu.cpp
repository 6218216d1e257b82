#include "toolkit/platform/popup_menu.h"

#include "toolkit/platform/win32/child_window.h"
#include "toolkit/platform/win32/windows1252.h"

#include <memory>
#include <type_traits>

namespace toolkit::win32 {

namespace {

using MenuHandle = std::unique_ptr<std::remove_pointer_t<HMENU>, decltype(&DestroyMenu)>;

// The text as the native menu reads it: a literal text's "&" is doubled, so that it is shown
// rather than taken as a mnemonic, and its tabs (which would start the accelerator column)
// become blanks.
std::wstring nativeText(const platform::MenuItem& item) {
    std::wstring text = windows1252ToWide(item.text);
    if (!item.literal) {
        return text;
    }
    std::wstring escaped;
    for (const wchar_t c : text) {
        escaped += c == L'\t' ? L' ' : c;
        if (c == L'&') {
            escaped += L'&';
        }
    }
    return escaped;
}

UINT itemFlags(const platform::MenuItem& item) {
    UINT flags = MF_STRING;
    if (item.columnBreak) {
        flags |= MF_MENUBREAK;
    }
    if (item.state == platform::MenuItem::State::greyed) {
        flags |= MF_GRAYED;
    } else if (item.state == platform::MenuItem::State::disabled) {
        flags |= MF_DISABLED;
    }
    if (item.checked) {
        flags |= MF_CHECKED;
    }
    return flags;
}

// Null when the menu could not be built; sub-menus belong to their menu once appended.
MenuHandle buildMenu(const std::vector<platform::MenuItem>& items) {
    MenuHandle menu(CreatePopupMenu(), &DestroyMenu);
    if (!menu) {
        return menu;
    }
    for (const platform::MenuItem& item : items) {
        if (item.kind == platform::MenuItem::Kind::separator) {
            AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
            continue;
        }
        const std::wstring text = nativeText(item);
        if (item.kind == platform::MenuItem::Kind::subMenu) {
            MenuHandle subMenu = buildMenu(item.subMenu);
            if (subMenu && AppendMenuW(menu.get(), itemFlags(item) | MF_POPUP,
                                       reinterpret_cast<UINT_PTR>(subMenu.get()), text.c_str())) {
                subMenu.release();
            }
        } else {
            AppendMenuW(menu.get(), itemFlags(item), static_cast<UINT_PTR>(item.id), text.c_str());
        }
    }
    return menu;
}

} // namespace

} // namespace toolkit::win32

namespace toolkit::platform {

void showPopupMenu(Window& owner, const std::vector<MenuItem>& items, CPoint screen,
                   bool rightButton, Zoom, MenuAnswer answer) {
    const win32::MenuHandle menu = win32::buildMenu(items);
    if (!menu) {
        answer(0);
        return;
    }
    // The choice comes back as the result rather than as a command message, so nothing is
    // left in the owner's queue and a closed owner is never asked for it.
    const UINT flags = TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD | TPM_NONOTIFY |
                       (rightButton ? TPM_RIGHTBUTTON : TPM_LEFTBUTTON);
    answer(TrackPopupMenu(menu.get(), flags, screen.h, screen.v, 0,
                          static_cast<win32::Win32ChildWindow&>(owner).handle(), nullptr));
}

} // namespace toolkit::platform
