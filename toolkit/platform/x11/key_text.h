// What a key press types, as the toolkit's Windows-1252 bytes.
#pragma once

#include <X11/Xlib.h>

#include <string>

namespace toolkit::x11 {

struct PressedKey {
    KeySym symbol = 0;
    // Empty for keys that type nothing, and for characters Windows-1252 has no byte for.
    std::string typed;
};

PressedKey readKey(const XKeyEvent& press);

} // namespace toolkit::x11
