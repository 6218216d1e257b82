/*
 * Maps the toolkit's cursor kinds to X font cursors and applies them to child windows. A
 * CursorHandle is a pointer into the kShapes table: cursorForKind hands out addresses, cursorOf
 * turns an address back into its index and creates that font cursor on first use, and showCursor
 * records the handle in shown before defining it on the window.
 */
#include "toolkit/platform/cursor.h"
#include "toolkit/platform/x11/child_window.h"
#include "toolkit/platform/x11/error_trap.h"

#include <X11/cursorfont.h>

#include <array>

namespace toolkit::platform {

namespace {

// The font cursor standing for each kind; index 0, the arrow, is the window's default (None).
constexpr std::array<unsigned int, 10> kShapes{0,
                                               XC_watch,
                                               XC_sb_h_double_arrow,
                                               XC_sb_v_double_arrow,
                                               XC_fleur,
                                               XC_top_right_corner,
                                               XC_top_left_corner,
                                               0,
                                               XC_X_cursor,
                                               XC_hand2};
// The cursors made so far, one per kind, kept with the connection for the process's life.
std::array<Cursor, 10> made{};
CursorHandle shown = &kShapes[0];

// Works out the kind from the handle's offset in kShapes: &kShapes[8] gives 8, so XC_X_cursor is
// created once and reused afterwards; kind 0 gives None, the window's default.
Cursor cursorOf(Display* display, CursorHandle handle) {
    const auto kind =
        static_cast<std::size_t>(static_cast<const unsigned int*>(handle) - kShapes.data());
    if (kind == 0) {
        return None;
    }
    if (!made[kind]) {
        made[kind] = XCreateFontCursor(display, kShapes[kind]);
    }
    return made[kind];
}

} // namespace

CursorHandle currentCursor() {
    return shown;
}

void showCursor(Window* window, CursorHandle cursor) {
    if (!cursor) {
        return;
    }
    shown = cursor;
    auto* child = static_cast<x11::ChildWindow*>(window);
    // shown is updated even when there is no window to apply it to; the trap keeps an X error from
    // ending the process.
    if (child && child->events()) {
        x11::ErrorTrap trap(child->display());
        XDefineCursor(child->display(), child->id(), cursorOf(child->display(), cursor));
    }
}

CursorHandle cursorForKind(std::int32_t kind) {
    // Kinds 1 to 9 except 7 have a shape; anything else, 0 included, yields nullptr, which
    // showCursor ignores.
    const bool hasShape = kind >= 1 && kind <= 9 && kind != 7;
    return hasShape ? &kShapes[static_cast<std::size_t>(kind)] : nullptr;
}

} // namespace toolkit::platform
