// Bounded text handling for the text controls: what they keep is cut to the platform's field
// limit, and what they hand out is copied into the caller's buffer by its size.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace toolkit {

// At most kMaxTextLength bytes of a zero-terminated text, never reading past them; empty for
// none.
std::string_view boundedText(const char* text);
// Copies text into out, cut to leave room for the terminator; nothing for an empty out.
void copyText(std::string_view text, std::span<char> out);

} // namespace toolkit
