// A pop-up menu shown over the frame's window, with sub-menus, separators, disabled entries and
// check marks. Where the system's menus are modal (Windows) showing one waits until the user
// chooses an entry or dismisses the menu, while the windows of the calling thread keep being
// served, and answers before it returns. Elsewhere (X11) the menu stays open while the owner's
// events are pulled, and answers from there, so that the host goes on meanwhile. Either way the
// caller must expect anything, even its frame being closed, to have happened by the answer.
#pragma once

#include "toolkit/point.h"
#include "toolkit/zoom.h"

#include <cstdint>
#include <functional>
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
    // What the menu answers when this command is chosen; greater than 0.
    std::int32_t id = 0;
    bool checked = false;
    // Starts a new column with this item.
    bool columnBreak = false;
    std::vector<MenuItem> subMenu;
};

// The chosen command's id, or 0 when the menu was dismissed (or could not be shown).
using MenuAnswer = std::function<void(std::int32_t chosen)>;

// Shows items with their top-left corner at screen, tracking the right button instead of the
// left when rightButton is set. A menu the toolkit draws itself is drawn at zoom, the size its
// owner's editor is shown at; the system's own menus (Windows) keep the system's size. The answer
// comes exactly once, before this returns or later while the owner's events are pulled, unless the
// owner window goes away first: the menu then closes with it and the answer is destroyed
// unanswered.
void showPopupMenu(Window& owner, const std::vector<MenuItem>& items, CPoint screen,
                   bool rightButton, Zoom zoom, MenuAnswer answer);

} // namespace toolkit::platform
