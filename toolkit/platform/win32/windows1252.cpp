/*
 * Converts between Windows-1252 bytes and UTF-16 through the system's code page conversions,
 * sizing each output buffer from the input's length.
 */
#include "toolkit/platform/win32/windows1252.h"

#include "toolkit/platform/win32/win32.h"

namespace toolkit::win32 {

namespace {
constexpr UINT kWindows1252 = 1252;
}

std::wstring windows1252ToWide(std::string_view text) {
    // Empty input returns before the system call, which is never given a zero length.
    if (text.empty()) {
        return {};
    }
    // Every Windows-1252 byte is one UTF-16 unit.
    std::wstring wide(text.size(), L'\0');
    const int length =
        MultiByteToWideChar(kWindows1252, 0, text.data(), static_cast<int>(text.size()),
                            wide.data(), static_cast<int>(wide.size()));
    // A failed conversion returns 0, which leaves an empty string rather than a zero-filled
    // buffer.
    wide.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    return wide;
}

std::string wideToWindows1252(std::wstring_view text) {
    if (text.empty()) {
        return {};
    }
    std::string bytes(text.size(), '\0');
    // Characters without a Windows-1252 byte are written as the '?' passed here.
    const int length =
        WideCharToMultiByte(kWindows1252, 0, text.data(), static_cast<int>(text.size()),
                            bytes.data(), static_cast<int>(bytes.size()), "?", nullptr);
    bytes.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    return bytes;
}

} // namespace toolkit::win32
