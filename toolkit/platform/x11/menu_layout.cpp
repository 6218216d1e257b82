/*
 * Lays out a pop-up menu's entries in the menu's own units. layOutMenu stacks the entries down a
 * column and opens a new column at each column break. When a column closes, every entry in it is
 * widened to that column's widest text. entryAt and step then answer pointer hits and arrow-key
 * moves over the finished entries.
 */
#include "toolkit/platform/x11/menu_layout.h"

#include <algorithm>

namespace toolkit::x11 {

std::string shownText(const platform::MenuItem& item) {
    if (item.literal) {
        return item.text;
    }
    std::string shown;
    for (std::size_t i = 0; i < item.text.size(); ++i) {
        // An '&' is dropped and the character after it is kept, so "&&" gives one '&'. An '&' at
        // the very end has no character after it and is kept.
        if (item.text[i] == '&' && i + 1 < item.text.size()) {
            ++i;
        }
        shown += item.text[i];
    }
    return shown;
}

MenuLayout layOutMenu(const std::vector<platform::MenuItem>& items,
                      const std::function<std::int32_t(const std::string&)>& textWidth) {
    MenuLayout layout;
    std::int32_t columnLeft = 0;
    std::int32_t top = 0;
    std::size_t columnStart = 0;
    std::int32_t columnWidth = 0;
    // Right edges are set only here, because a column's width is known only after its last entry;
    // the next column starts at this one's right edge.
    const auto closeColumn = [&] {
        for (std::size_t i = columnStart; i < layout.entries.size(); ++i) {
            layout.entries[i].rect.right = columnLeft + columnWidth;
        }
        columnLeft += columnWidth;
        columnStart = layout.entries.size();
        columnWidth = 0;
    };
    for (const platform::MenuItem& item : items) {
        // A break on the very first entry opens no empty column.
        if (item.columnBreak && !layout.entries.empty()) {
            closeColumn();
            top = 0;
        }
        MenuEntry entry{&item, shownText(item), {}};
        const std::int32_t height = item.kind == platform::MenuItem::Kind::separator
                                        ? kMenuSeparatorHeight
                                        : kMenuEntryHeight;
        entry.rect = CRect(columnLeft, top, columnLeft, top + height);
        columnWidth =
            std::max(columnWidth, kMenuTextLeft + textWidth(entry.shown) + kMenuTextRightPad);
        top += height;
        layout.height = std::max(layout.height, top);
        layout.entries.push_back(std::move(entry));
    }
    closeColumn();
    layout.width = columnLeft;
    return layout;
}

std::optional<std::size_t> MenuLayout::entryAt(CPoint point) const {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const CRect& r = entries[i].rect;
        if (point.h >= r.left && point.h < r.right && point.v >= r.top && point.v < r.bottom) {
            return i;
        }
    }
    return std::nullopt;
}

std::size_t MenuLayout::step(std::size_t from, bool down) const {
    const std::size_t count = entries.size();
    for (std::size_t moved = 1; moved <= count; ++moved) {
        // Adding count before subtracting keeps the unsigned index from wrapping: with 5 entries,
        // stepping up from 0 tries 4, 3, 2, 1, then 0 itself.
        const std::size_t at = down ? (from + moved) % count : (from + count - moved) % count;
        if (entries[at].choosable()) {
            return at;
        }
    }
    return from;
}

} // namespace toolkit::x11
