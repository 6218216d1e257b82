/*
 * Draws the pieces the X11 dialogs are made of with cairo: filled and framed rectangles, single
 * lines of Windows-1252 text converted to UTF-8 for cairo, and buttons built from both. textWidth
 * also selects the dialog font on the context, and paintText relies on that before it reads the
 * font's extents.
 */
#include "toolkit/platform/x11/dialog_paint.h"

#include "toolkit/platform/cairo/cairo_device.h"
#include "toolkit/platform/cairo/windows1252.h"

#include <string>

namespace toolkit::x11 {

namespace {

constexpr double kFontSizePx = 12;

void setSource(cairo_t* cr, CColor color) {
    // cairo takes channels from 0 to 1, so 255 becomes 1.0; alpha is not used.
    cairo_set_source_rgb(cr, color.red / 255.0, color.green / 255.0, color.blue / 255.0);
}

void useFont(cairo_t* cr) {
    const FontChoice font = fontChoice(kFontNormal, 0);
    cairo_select_font_face(cr, font.face, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, kFontSizePx);
}

} // namespace

void paintRect(cairo_t* cr, const CRect& rect, CColor color) {
    cairo_rectangle(cr, rect.left, rect.top, rect.width(), rect.height());
    setSource(cr, color);
    cairo_fill(cr);
}

void outlineRect(cairo_t* cr, const CRect& rect, CColor color) {
    // A one-unit stroke is centred on its path, so the half-unit shift puts it on whole pixels:
    // left 8 and width 464 stroke from 8.5 to 471.5, covering columns 8 to 471.
    cairo_rectangle(cr, rect.left + 0.5, rect.top + 0.5, rect.width() - 1, rect.height() - 1);
    setSource(cr, color);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

double textWidth(cairo_t* cr, std::string_view text) {
    useFont(cr);
    const std::string utf8 = cairo::windows1252ToUtf8(text);
    cairo_text_extents_t extents{};
    cairo_text_extents(cr, utf8.c_str(), &extents);
    // The advance rather than the ink width, so trailing spaces count toward caret positions.
    return extents.x_advance;
}

void paintText(cairo_t* cr, std::string_view text, const CRect& box, CColor color,
               std::int32_t align) {
    const double x = cairo::alignedLeft(textWidth(cr, text), box, align);
    cairo_font_extents_t font{};
    cairo_font_extents(cr, &font);
    // Centres the font's ascent and descent in the box: height 18, ascent 11 and descent 3 put the
    // baseline at top + 13.
    const double baseline = box.top + (box.height() + font.ascent - font.descent) / 2;
    cairo_save(cr);
    cairo_rectangle(cr, box.left, box.top, box.width(), box.height());
    cairo_clip(cr);
    setSource(cr, color);
    cairo_move_to(cr, static_cast<std::int32_t>(x), static_cast<std::int32_t>(baseline));
    cairo_show_text(cr, cairo::windows1252ToUtf8(text).c_str());
    cairo_restore(cr);
}

void paintButton(cairo_t* cr, const CRect& rect, std::string_view label, bool isDefault) {
    paintRect(cr, rect, kDialogField);
    outlineRect(cr, rect, isDefault ? kDialogText : kDialogEdge);
    if (isDefault) {
        // The default button gets a second frame one unit inside the first, two units in all.
        outlineRect(cr, CRect(rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1),
                    kDialogText);
    }
    paintText(cr, label, rect, kDialogText, kAlignCenter);
}

} // namespace toolkit::x11
