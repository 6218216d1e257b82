// How the X11 back end's own dialogs draw: their colours, their one font (cairo's toy font
// interface, resolved through fontconfig as the headless back end does) and the few shapes they
// are made of. Texts are Windows-1252, as everywhere in the toolkit.
#pragma once

#include "toolkit/color.h"
#include "toolkit/font.h"
#include "toolkit/rect.h"

#include <cairo.h>

#include <string_view>

namespace toolkit::x11 {

inline constexpr CColor kDialogFace{236, 236, 236, 255};
inline constexpr CColor kDialogText{0, 0, 0, 255};
inline constexpr CColor kDialogEdge{140, 140, 140, 255};
inline constexpr CColor kDialogSelection{51, 102, 204, 255};
inline constexpr CColor kDialogSelectionText{255, 255, 255, 255};
inline constexpr CColor kDialogField{255, 255, 255, 255};
inline constexpr std::int32_t kDialogLineHeight = 18;

void paintRect(cairo_t* cr, const CRect& rect, CColor color);
// A one-pixel frame just inside rect.
void outlineRect(cairo_t* cr, const CRect& rect, CColor color);
double textWidth(cairo_t* cr, std::string_view text);
// One line, clipped to box and centred in it vertically.
void paintText(cairo_t* cr, std::string_view text, const CRect& box, CColor color,
               std::int32_t align = kAlignLeft);
// A push button; the default one (taken by Return) has a heavier frame.
void paintButton(cairo_t* cr, const CRect& rect, std::string_view label, bool isDefault);

} // namespace toolkit::x11
