#include "toolkit/platform/x11/key_text.h"

#include "toolkit/platform/x11/utf8_to_1252.h"

#include <X11/Xutil.h>

namespace toolkit::x11 {

namespace {

// Key symbols of Latin-1 characters are their code points; those of other Unicode characters
// are the code point with this bit set.
constexpr KeySym kUnicodeKeySym = 0x01000000;

} // namespace

PressedKey readKey(const XKeyEvent& press) {
    PressedKey key;
    char bytes[8];
    XKeyEvent copy = press;
    XLookupString(&copy, bytes, sizeof bytes, &key.symbol, nullptr);
    if (press.state & (ControlMask | Mod1Mask)) {
        return key;
    }
    if (key.symbol >= 0x20 && key.symbol <= 0xFF) {
        key.typed = windows1252FromCodePoint(static_cast<char32_t>(key.symbol));
    } else if ((key.symbol & 0xFF000000) == kUnicodeKeySym) {
        key.typed = windows1252FromCodePoint(static_cast<char32_t>(key.symbol & 0x00FFFFFF));
    }
    return key;
}

} // namespace toolkit::x11
