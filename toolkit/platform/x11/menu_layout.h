// Where each entry of a pop-up menu goes: entries run down in columns, a column break starting
// the next one; separators are thinner than entries. Texts are shown without their mnemonic
// markers.
#pragma once

#include "toolkit/platform/popup_menu.h"
#include "toolkit/rect.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace toolkit::x11 {

inline constexpr std::int32_t kMenuEntryHeight = 18;
inline constexpr std::int32_t kMenuSeparatorHeight = 8;
// Room for the check mark on the left, and as much again on the right.
inline constexpr std::int32_t kMenuTextLeft = 20;
inline constexpr std::int32_t kMenuTextRightPad = 20;

struct MenuEntry {
    const platform::MenuItem* item;
    std::string shown;
    CRect rect;

    // Only enabled commands can be chosen. This back end opens no sub-menus: their entries are
    // shown greyed, with no arrow promising one.
    bool choosable() const {
        return item->kind == platform::MenuItem::Kind::command &&
               item->state == platform::MenuItem::State::enabled;
    }
};

struct MenuLayout {
    std::vector<MenuEntry> entries;
    std::int32_t width = 0;
    std::int32_t height = 0;

    // The index of the entry at point, if any.
    std::optional<std::size_t> entryAt(CPoint point) const;
    // The next choosable entry after (or before) from, wrapping around; from itself when none.
    std::size_t step(std::size_t from, bool down) const;
};

// The text of an entry as shown: "&" before a character marks its mnemonic and "&&" shows one
// "&", unless the item is literal.
std::string shownText(const platform::MenuItem& item);

// textWidth measures a shown text in pixels.
MenuLayout layOutMenu(const std::vector<platform::MenuItem>& items,
                      const std::function<std::int32_t(const std::string&)>& textWidth);

} // namespace toolkit::x11
