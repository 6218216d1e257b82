// The reverse of the back ends' Windows-1252 to UTF-8 conversion, for what reaches the dialogs
// as UTF-8 or Unicode: file names on disk and the characters of typed keys.
#pragma once

#include <string>
#include <string_view>

namespace toolkit::x11 {

// Every character Windows-1252 has no byte for, and every byte that is not valid UTF-8,
// becomes "?".
std::string utf8ToWindows1252(std::string_view utf8);

// The character as Windows-1252, or empty when it has none or is a control character.
std::string windows1252FromCodePoint(char32_t codePoint);

} // namespace toolkit::x11
