/*
 * Implements the program record: a zero-padded name buffer and one atomic float per parameter,
 * read and written with relaxed ordering, plus the rule that cuts a long name without splitting a
 * UTF-8 character.
 */
#include "presets/program.h"

#include <cstring>

namespace {
// A new record's values: Valve mode, mid time and compression, everything else at 0.
constexpr float kInitialValues[kNumParams] = {1.0f, 0, 0, 0, 0.5f, 0.5f, 0, 0, 0, 0, 0, 0};
// A continuation byte has the bit pattern 10xxxxxx.
bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The bytes of the UTF-8 sequence a lead byte starts; 0 for a byte that starts none.
std::size_t sequenceLength(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0xF8 ? 0 : byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 0;
}

} // namespace

std::size_t programNameLength(const char* text) {
    // If the 24-byte cut falls inside a character, the loop walks back over at most three
    // continuation bytes to its lead byte, and the name is cut before that lead when its sequence
    // needs more bytes than the cut keeps. Example: 23 ASCII bytes, then a two-byte character. cut
    // is 24 and text[24] is a continuation byte, so lead ends at 23; the sequence needs 2 bytes
    // but only 1 is kept, so 23 is returned.
    const std::size_t cut = strnlen(text, CProgram::kMaxNameLength);
    if (text[cut] == '\0' || !isContinuationByte(text[cut])) {
        return cut;
    }
    std::size_t lead = cut;
    while (lead > 0 && cut - lead < 3 && isContinuationByte(text[lead - 1])) {
        --lead;
    }
    // Only continuation bytes before the cut: there is no lead to cut before, so the 24 bytes are
    // kept.
    if (lead == 0) {
        return cut;
    }
    --lead;
    return sequenceLength(text[lead]) > cut - lead ? lead : cut;
}

CProgram::CProgram() {
    setName("init");
    for (int i = 0; i < kNumParams; ++i) {
        values_[i].store(kInitialValues[i], std::memory_order_relaxed);
    }
}

void CProgram::setName(const char* text) {
    // Clearing first leaves byte 24, and every byte after a shorter name, at zero; getName relies
    // on that terminator.
    std::memset(name_, 0, sizeof(name_));
    std::memcpy(name_, text, programNameLength(text));
}

void CProgram::getName(char* destination) const {
    // Copies the text and its zero, at most 25 bytes, since byte 24 is always zero.
    std::memcpy(destination, name_, strnlen(name_, kMaxNameLength) + 1);
}

void CProgram::setParameter(int index, float value) {
    if (isParameterIndex(index)) {
        values_[index].store(clampUnit(value), std::memory_order_relaxed);
    }
}

float CProgram::getParameter(int index) const {
    // -1 lies outside [0, 1], so a caller can tell a bad index from any stored value.
    return isParameterIndex(index) ? values_[index].load(std::memory_order_relaxed) : -1.0f;
}
