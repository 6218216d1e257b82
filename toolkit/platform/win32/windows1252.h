// Texts reach the back end as Windows-1252 bytes. The back end hands the system UTF-16, so that
// what is shown and typed does not depend on the system's own ANSI code page.
#pragma once

#include <string>
#include <string_view>

namespace toolkit::win32 {

std::wstring windows1252ToWide(std::string_view text);
// Characters Windows-1252 does not have become '?'.
std::string wideToWindows1252(std::wstring_view text);

} // namespace toolkit::win32
