/*
 * Fills a zero-initialized GDI font description from a font choice and creates the font from it;
 * the caller owns the returned handle.
 */
#include "toolkit/platform/win32/gdi_font.h"

#include <cstring>

namespace toolkit::win32 {

HFONT createFont(const FontChoice& font) {
    LOGFONTA description{};
    // A negative height asks for that character height, excluding internal leading, rather than a
    // cell height.
    description.lfHeight = -font.size;
    description.lfWeight = font.weight;
    description.lfItalic = font.italic ? TRUE : FALSE;
    description.lfUnderline = font.underline ? TRUE : FALSE;
    description.lfCharSet = ANSI_CHARSET;
    description.lfOutPrecision = OUT_STRING_PRECIS;
    description.lfClipPrecision = CLIP_STROKE_PRECIS;
    description.lfQuality = DEFAULT_QUALITY;
    description.lfPitchAndFamily = font.pitchAndFamily;
    // Copying at most LF_FACESIZE - 1 characters keeps the face name zero-ended even when it is
    // longer.
    std::strncpy(description.lfFaceName, font.face, LF_FACESIZE - 1);
    return CreateFontIndirectA(&description);
}

} // namespace toolkit::win32
