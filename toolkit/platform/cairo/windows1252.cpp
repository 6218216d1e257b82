#include "toolkit/platform/cairo/windows1252.h"

#include <cerrno>
#include <iconv.h>

namespace toolkit::cairo {

namespace {

// One converter per thread, opened on first use.
class Converter {
public:
    Converter() : descriptor_(iconv_open("UTF-8", "WINDOWS-1252")) {}
    ~Converter() {
        if (valid()) {
            iconv_close(descriptor_);
        }
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool valid() const { return descriptor_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t descriptor() const { return descriptor_; }

private:
    iconv_t descriptor_;
};

// The two-byte UTF-8 form of a code point from U+0080 to U+00FF.
void appendLatin1(std::string& out, unsigned char byte) {
    out += static_cast<char>(0xC0 | (byte >> 6));
    out += static_cast<char>(0x80 | (byte & 0x3F));
}

} // namespace

std::string windows1252ToUtf8(std::string_view text) {
    thread_local Converter converter;
    std::string out;
    if (!converter.valid()) {
        // Without the converter, everything beyond ASCII is at least shown as something.
        for (const char c : text) {
            out += static_cast<unsigned char>(c) < 0x80 ? c : '?';
        }
        return out;
    }
    iconv(converter.descriptor(), nullptr, nullptr, nullptr, nullptr);
    // No Windows-1252 character takes more than three bytes of UTF-8.
    std::string buffer(3 * text.size(), '\0');
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    while (inLeft > 0) {
        char* written = buffer.data();
        std::size_t room = buffer.size();
        const std::size_t result = iconv(converter.descriptor(), &in, &inLeft, &written, &room);
        out.append(buffer.data(), written);
        if (result != static_cast<std::size_t>(-1)) {
            break;
        }
        if (errno != EILSEQ) {
            break;
        }
        appendLatin1(out, static_cast<unsigned char>(*in));
        ++in;
        --inLeft;
    }
    return out;
}

} // namespace toolkit::cairo
