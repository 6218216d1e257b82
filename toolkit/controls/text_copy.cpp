/*
 * Cuts texts on the way in to the platform's field limit, and copies them out by the caller's
 * buffer size.
 */
#include "toolkit/controls/text_copy.h"

#include "toolkit/platform/text_field.h"

#include <algorithm>
#include <cstring>

namespace toolkit {

std::string_view boundedText(const char* text) {
    if (!text) {
        return {};
    }
    return std::string_view(text, strnlen(text, platform::kMaxTextLength));
}

void copyText(std::string_view text, std::span<char> out) {
    if (out.empty()) {
        return;
    }
    // Leaves room for the terminator: with an 8-byte out and a 20-byte text, 7 bytes are copied
    // and out[7] becomes 0.
    const std::size_t length = std::min(text.size(), out.size() - 1);
    std::memcpy(out.data(), text.data(), length);
    out[length] = '\0';
}

} // namespace toolkit
