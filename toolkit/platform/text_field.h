// A single-line text field laid over part of the frame's window while a text edit is being
// edited. Texts are Windows-1252 bytes on both sides; a back end converts them for its own
// drawing. The field belongs to its creator: destroying it takes it off the screen, and from
// then on nothing reaches the events object.
#pragma once

#include "toolkit/font.h"
#include "toolkit/rect.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace toolkit::platform {

class Window;

// The most bytes a field (and every text the text controls keep) holds, without terminator.
inline constexpr std::size_t kMaxTextLength = 255;

enum class TextFieldEnd : std::uint8_t {
    returnKey, // the user committed with Return
    focusLost, // the keyboard focus went elsewhere, which commits too
    escape,    // the user abandoned the edit
};

class TextFieldEvents {
public:
    // The owner usually destroys the field from inside this call; a back end touches nothing
    // of the field after it.
    virtual void textFieldEnded(TextFieldEnd how) = 0;

protected:
    ~TextFieldEvents() = default;
};

struct TextFieldLook {
    FontChoice font;
    std::int32_t align = kAlignCenter;
};

class TextField {
public:
    virtual ~TextField() = default;
    // What the field holds now, at most kMaxTextLength bytes.
    virtual std::string text() const = 0;
};

// A field over rect (window coordinates) showing text, all of it selected, with the keyboard
// focus; at most kMaxTextLength bytes can be typed. Its colours come from the window's
// events (WindowEvents::textFieldColors). Null when the field cannot be created.
std::unique_ptr<TextField> createTextField(Window& window, const CRect& rect, std::string_view text,
                                           const TextFieldLook& look, TextFieldEvents& events);

} // namespace toolkit::platform
