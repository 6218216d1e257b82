// A pop-up menu shown over the frame's window, with sub-menus, separators, disabled entries and
// check marks. Showing it waits until the user chooses an entry or dismisses the menu; the
// window's own events keep being handled meanwhile, so the caller must expect anything, even
// its frame being closed, to have happened when it returns.
#pragma once

#include "toolkit/point.h"

#include <cstdint>
#include <string>
#include <vector>

namespace toolkit::platform {

class Window;

struct MenuItem {
    enum class Kind : std::uint8_t { command, separator, subMenu };
    enum class State : std::uint8_t { enabled, greyed, disabled };

    Kind kind = Kind::command;
    State state = State::enabled;
    // Windows-1252 bytes. Unless literal, "&" marks the next character as the entry's
    // mnemonic; a literal text is shown exactly as it stands.
    std::string text;
    bool literal = false;
    // What showPopupMenu returns when this command is chosen; greater than 0.
    std::int32_t id = 0;
    bool checked = false;
    // Starts a new column with this item.
    bool columnBreak = false;
    std::vector<MenuItem> subMenu;
};

// Shows items with their top-left corner at screen, tracking the right button instead of the
// left when rightButton is set. Returns the chosen command's id, or 0 when the menu was
// dismissed (or could not be shown).
std::int32_t showPopupMenu(Window& owner, const std::vector<MenuItem>& items, CPoint screen,
                           bool rightButton);

} // namespace toolkit::platform
