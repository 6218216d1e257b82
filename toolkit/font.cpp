/*
 * Turns a font id and style bits into what a back end needs to build a native font, reading a
 * fixed table whose row index is the id. Every lookup first passes the id through normalizeFontId,
 * so an id outside the table reads the system font's row.
 */
#include "toolkit/font.h"

#include <array>

namespace toolkit {

namespace {

struct FontEntry {
    const char* face;
    std::int32_t size;
    std::uint8_t pitchAndFamily;
};

constexpr std::uint8_t kDecorative = 0x50;

// One row per CFont value, in enum order; kFontSmall, which is 4, reads the 11-pixel row. A new
// font id needs its own row here.
constexpr std::array<FontEntry, kNumFonts> kFontTable{{
    {"Arial", 12, 0},
    {"Arial", 18, kVariableSwissFamily},
    {"Arial", 14, kVariableSwissFamily},
    {"Arial", 12, kVariableSwissFamily},
    {"Arial", 11, kVariableSwissFamily},
    {"Arial", 10, kVariableSwissFamily},
    {"Arial", 9, kVariableSwissFamily},
    {"Symbol", 13, kDecorative},
}};

} // namespace

// For example, -1 or 8 (kNumFonts) both give 0, kFontSystem.
std::int32_t normalizeFontId(std::int32_t id) {
    return id >= 0 && id < kNumFonts ? id : kFontSystem;
}

std::int32_t fontSize(std::int32_t id) {
    return kFontTable[normalizeFontId(id)].size;
}

FontChoice fontChoice(std::int32_t id, std::int32_t style) {
    id = normalizeFontId(id);
    const FontEntry& entry = kFontTable[id];
    FontChoice choice;
    choice.face = entry.face;
    choice.size = entry.size;
    // The system font is always bold, whatever style is asked for.
    choice.weight =
        (id == kFontSystem || (style & kStyleBold)) ? kFontWeightBold : kFontWeightNormal;
    choice.italic = (style & kStyleItalic) != 0;
    choice.underline = (style & kStyleUnderline) != 0;
    choice.pitchAndFamily = entry.pitchAndFamily;
    return choice;
}

} // namespace toolkit
