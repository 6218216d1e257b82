// Texts reach the back end as Windows-1252 bytes; cairo takes UTF-8 and, given a string that is
// not valid UTF-8, stops drawing anything more on that context.
#pragma once

#include <string>
#include <string_view>

namespace toolkit::cairo {

// Always valid UTF-8. The five bytes Windows-1252 leaves undefined become the control
// characters of the same value, as Windows maps them.
std::string windows1252ToUtf8(std::string_view text);

} // namespace toolkit::cairo
