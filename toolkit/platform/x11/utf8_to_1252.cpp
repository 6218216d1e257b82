/*
 * Converts UTF-8 text to Windows-1252 bytes with iconv and replaces each character it cannot
 * convert with one "?". It also gives the Windows-1252 byte of a single code point: the code point
 * is encoded as UTF-8 and run through the same conversion. When iconv cannot open the conversion,
 * only ASCII bytes survive.
 */
#include "toolkit/platform/x11/utf8_to_1252.h"

#include <iconv.h>

namespace toolkit::x11 {

namespace {

// A continuation byte has the bit pattern 10xxxxxx. Skipping these bytes after a failure drops the
// rest of the character that could not be converted.
bool isContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// There are no range checks here. windows1252FromCodePoint rejects surrogates and values above
// 0x10FFFF before it calls this. Example: U+00E9 gives 0xC3 0xA9.
std::string utf8Of(char32_t codePoint) {
    std::string out;
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    return out;
}

} // namespace

std::string utf8ToWindows1252(std::string_view utf8) {
    std::string out;
    const iconv_t converter = iconv_open("WINDOWS-1252", "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        for (const char c : utf8) {
            out += static_cast<unsigned char>(c) < 0x80 ? c : '?';
        }
        return out;
    }
    // Windows-1252 never takes more bytes than UTF-8.
    std::string buffer(utf8.size(), '\0');
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    while (inLeft > 0) {
        char* at = buffer.data();
        std::size_t outLeft = buffer.size();
        // iconv moves in, inLeft, at and outLeft forward as it converts. It returns (size_t)-1
        // when it stops at a sequence it cannot convert, and in then points at that sequence.
        const std::size_t done = iconv(converter, &in, &inLeft, &at, &outLeft);
        // Bytes converted before a stop are kept before the "?" is added.
        out.append(buffer.data(), at);
        if (done != static_cast<std::size_t>(-1)) {
            break;
        }
        // A character with no byte, a broken sequence or a cut-off one: one "?" for it.
        out += '?';
        // Steps over the lead byte, then over any continuation bytes that follow it, and then the
        // loop resumes the conversion.
        ++in;
        --inLeft;
        while (inLeft > 0 && isContinuation(*in)) {
            ++in;
            --inLeft;
        }
    }
    iconv_close(converter);
    return out;
}

std::string windows1252FromCodePoint(char32_t codePoint) {
    if (codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0) || codePoint > 0x10FFFF ||
        (codePoint >= 0xD800 && codePoint < 0xE000)) {
        return {};
    }
    std::string byte = utf8ToWindows1252(utf8Of(codePoint));
    // The conversion gives "?" both for a real question mark and for a character with no byte, so
    // an input other than '?' itself gives empty.
    return byte == "?" && codePoint != '?' ? std::string() : byte;
}

} // namespace toolkit::x11
