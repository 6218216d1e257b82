/*
 * Drives the built-in file chooser's window: it turns X button and key events into calls on
 * FileChooserModel and redraws the whole dialog from the model after each event follow() marks for
 * drawing. handleEvent is the single entry point; press() and key() translate input, and paint()
 * with paintList() and paintName() draw everything in fixed dialog-unit rectangles before
 * presenting it in one go. The name field's horizontal scroll lives here, not in the model, and
 * nameIndexAt uses the same value to turn a click into a caret position.
 */
#include "toolkit/platform/x11/file_chooser.h"

#include "toolkit/platform/x11/dialog_paint.h"
#include "toolkit/platform/x11/key_text.h"
#include "toolkit/platform/x11/line_edit.h"
#include "toolkit/platform/x11/utf8_to_1252.h"

#include <X11/keysym.h>

#include <algorithm>
#include <array>
#include <utility>

namespace toolkit::x11 {

namespace {

// The layout is in dialog units; the window's zoom maps them to device pixels.
constexpr std::int32_t kWidthPx = 480;
constexpr std::int32_t kHeightPx = 336;
constexpr std::size_t kListRows = 12;
constexpr std::int32_t kWheelRows = 3;
constexpr std::int32_t kTextInsetPx = 4;

constexpr CRect kFolderLine(8, 8, 472, 26);
// Tall enough for 12 rows of 18 plus a one-unit frame top and bottom: its bottom is 32 + 216 =
// 248.
constexpr CRect kList(8, 30, 472, 32 + kListRows * kDialogLineHeight);
constexpr CRect kNotice(8, 254, 472, 272);
constexpr CRect kNameLabel(8, 276, 86, 298);
constexpr CRect kNameField(88, 276, 472, 298);
constexpr CRect kTypeLabel(8, 304, 86, 326);
constexpr CRect kTypeBox(88, 304, 300, 326);
constexpr CRect kOkButton(312, 303, 388, 327);
constexpr CRect kCancelButton(396, 303, 472, 327);

constexpr CColor kFolderIcon{222, 184, 96, 255};
constexpr CColor kNoticeText{160, 0, 0, 255};

// Keypad keys map to the same moves as the main ones; Shift+Tab arrives as ISO_Left_Tab and also
// just switches the focus.
constexpr std::array<std::pair<KeySym, ChooserKey>, 21> kKeys{{
    {XK_Up, ChooserKey::up},
    {XK_KP_Up, ChooserKey::up},
    {XK_Down, ChooserKey::down},
    {XK_KP_Down, ChooserKey::down},
    {XK_Page_Up, ChooserKey::pageUp},
    {XK_KP_Page_Up, ChooserKey::pageUp},
    {XK_Page_Down, ChooserKey::pageDown},
    {XK_KP_Page_Down, ChooserKey::pageDown},
    {XK_Home, ChooserKey::home},
    {XK_KP_Home, ChooserKey::home},
    {XK_End, ChooserKey::end},
    {XK_KP_End, ChooserKey::end},
    {XK_Left, ChooserKey::left},
    {XK_Right, ChooserKey::right},
    {XK_BackSpace, ChooserKey::backSpace},
    {XK_Delete, ChooserKey::deleteKey},
    {XK_Return, ChooserKey::enter},
    {XK_KP_Enter, ChooserKey::enter},
    {XK_Tab, ChooserKey::tab},
    {XK_ISO_Left_Tab, ChooserKey::tab},
    {XK_Escape, ChooserKey::escape},
}};

CRect rowRect(std::size_t visibleRow) {
    // Rows start inside the frame: row 2 spans 67 to 85.
    const std::int32_t top =
        kList.top + 1 + static_cast<std::int32_t>(visibleRow) * kDialogLineHeight;
    return CRect(kList.left + 1, top, kList.right - 1, top + kDialogLineHeight);
}

void paintFolderIcon(cairo_t* cr, const CRect& row) {
    const std::int32_t top = row.top + 4;
    // A small tab above a 14 by 10 body.
    paintRect(cr, CRect(row.left + 4, top, row.left + 10, top + 2), kFolderIcon);
    paintRect(cr, CRect(row.left + 4, top + 2, row.left + 18, top + 12), kFolderIcon);
}

// The type box's drop-down mark.
void paintArrow(cairo_t* cr, const CRect& box) {
    // A triangle 8 wide and 5 tall, centred 12 units left of the box's right edge.
    const double x = box.right - 12;
    const double y = box.top + box.height() / 2.0 - 2;
    cairo_move_to(cr, x - 4, y);
    cairo_line_to(cr, x + 4, y);
    cairo_line_to(cr, x, y + 5);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_fill(cr);
}

} // namespace

FileChooser::FileChooser(Display* display, ::Window owner,
                         const platform::FileDialogRequest& request)
    : model_(request), window_(display, owner, request.title, kWidthPx, kHeightPx, request.zoom) {
    model_.setVisibleRows(kListRows);
    paint();
}

bool FileChooser::handleEvent(const XEvent& event) {
    // Events of other windows go back to the caller untouched; events for a finished chooser are
    // taken but ignored.
    if (!window_.owns(event)) {
        return false;
    }
    if (finished()) {
        return true;
    }
    // Called first so a click takes the focus before it is acted on; its answer is kept for the
    // repaint below.
    const bool repaint = window_.follow(event);
    if (window_.isCloseRequest(event)) {
        model_.cancel();
    } else if (event.type == ButtonPress) {
        press(event.xbutton);
    } else if (event.type == KeyPress) {
        key(event.xkey);
    }
    // Once finished, nothing more is drawn; the caller reads chosen().
    if (repaint && !finished()) {
        paint();
    }
    return true;
}

void FileChooser::press(const XButtonEvent& press) {
    const CPoint at = window_.pointOf(press);
    // Wheel buttons 4 and 5 scroll three rows and do not count toward double clicks.
    if (press.button == Button4 || press.button == Button5) {
        model_.scroll(press.button == Button4 ? -kWheelRows : kWheelRows);
        return;
    }
    if (press.button != Button1) {
        return;
    }
    // Read for every left press, so a press elsewhere still breaks a pending pair.
    const bool twice = window_.isDoubleClick(press);
    const bool confirming = model_.state() == ChooserState::confirmingOverwrite;
    // While asking about overwriting, the two buttons answer Yes and No.
    if (kOkButton.pointInside(at)) {
        confirming ? model_.answerOverwrite(true) : model_.accept();
    } else if (kCancelButton.pointInside(at)) {
        confirming ? model_.answerOverwrite(false) : model_.cancel();
    } else if (kNameField.pointInside(at)) {
        model_.placeNameCaret(nameIndexAt(at.h), (press.state & ShiftMask) != 0);
    } else if (kTypeBox.pointInside(at) && !model_.filters().empty()) {
        // Steps to the next filter and wraps: with three filters, the third goes back to the
        // first.
        model_.selectFilter((model_.filter() + 1) % model_.filters().size());
    } else if (kList.pointInside(at)) {
        // The list's frame counts as its nearest row.
        const auto shownRow = std::clamp<std::int32_t>((at.v - kList.top - 1) / kDialogLineHeight,
                                                       0, static_cast<std::int32_t>(kListRows) - 1);
        const std::size_t row = model_.topRow() + static_cast<std::size_t>(shownRow);
        model_.setFocus(ChooserFocus::list);
        // A double click opens only when both presses hit the same row.
        if (twice && lastClickedRow_ == row) {
            model_.activate(row);
        } else {
            model_.select(row);
        }
        lastClickedRow_ = row;
        return;
    }
    // Any other click forgets the row, so the next click on the list cannot pair with an older
    // one.
    lastClickedRow_.reset();
}

void FileChooser::key(const XKeyEvent& press) {
    const PressedKey pressed = readKey(press);
    // The table is searched first, so Return, Tab and the other mapped keys never reach the name
    // as text.
    const auto found = std::find_if(kKeys.begin(), kKeys.end(), [&](const auto& entry) {
        return entry.first == pressed.symbol;
    });
    if (found != kKeys.end()) {
        model_.press(found->second, (press.state & ShiftMask) != 0);
    } else if ((press.state & ControlMask) && (pressed.symbol == XK_a || pressed.symbol == XK_A)) {
        model_.selectAllOfName();
    } else if (!pressed.typed.empty()) {
        model_.type(pressed.typed);
    }
}

std::size_t FileChooser::nameIndexAt(std::int32_t x) {
    cairo_t* cr = window_.canvas();
    // Turns x into a distance from where the unscrolled text starts, and lets caretNearest pick
    // the nearest gap between characters by measuring prefixes.
    return caretNearest(model_.name().text(), x - kNameField.left - kTextInsetPx + nameScrollPx_,
                        [cr](std::string_view prefix) { return textWidth(cr, prefix); });
}

void FileChooser::paintList(cairo_t* cr) {
    paintRect(cr, kList, kDialogField);
    const auto& entries = model_.entries();
    // Stops after 12 rows or at the last entry, whichever comes first.
    for (std::size_t i = 0; i < kListRows && model_.topRow() + i < entries.size(); ++i) {
        const std::size_t row = model_.topRow() + i;
        const CRect rect = rowRect(i);
        const bool selected = model_.selected() == row;
        if (selected) {
            paintRect(cr, rect, kDialogSelection);
        }
        if (entries[row].folder) {
            paintFolderIcon(cr, rect);
        }
        // Labels start 24 units in, past the folder icon.
        paintText(cr, entries[row].label,
                  CRect(rect.left + 24, rect.top, rect.right - 8, rect.bottom),
                  selected ? kDialogSelectionText : kDialogText);
    }
    if (entries.size() > kListRows) {
        // Where the shown rows lie in the whole list.
        const std::int32_t track = kList.height() - 2;
        const auto count = static_cast<std::int32_t>(entries.size());
        const auto top = static_cast<std::int32_t>(model_.topRow());
        // With 48 entries and topRow 12 on the 216-unit track, the thumb starts at 31 + 54 = 85
        // and is 54 units tall; it is never shorter than 8.
        const std::int32_t thumbTop = kList.top + 1 + track * top / count;
        const std::int32_t thumbHeight =
            std::max(8, track * static_cast<std::int32_t>(kListRows) / count);
        paintRect(cr, CRect(kList.right - 6, thumbTop, kList.right - 2, thumbTop + thumbHeight),
                  kDialogEdge);
    }
    const bool focused = model_.focus() == ChooserFocus::list;
    outlineRect(cr, kList, focused ? kDialogSelection : kDialogEdge);
}

void FileChooser::paintName(cairo_t* cr) {
    paintRect(cr, kNameField, kDialogField);
    const LineEdit& name = model_.name();
    const std::string_view text = name.text();
    const bool focused = model_.focus() == ChooserFocus::name;
    const std::int32_t inner = kNameField.width() - 2 * kTextInsetPx;
    const double caretPx = textWidth(cr, text.substr(0, name.caret()));
    // Keeps the caret inside the field's inner 376 units: with the caret at 400 and no scroll, the
    // scroll becomes 24; a caret left of the view pulls the scroll back to it. caretPx is never
    // negative, so the bounds stay ordered as std::clamp needs.
    nameScrollPx_ = std::clamp(nameScrollPx_, std::max(0.0, caretPx - inner), caretPx);
    const double left = kNameField.left + kTextInsetPx - nameScrollPx_;
    const CRect box(kNameField.left + 1, kNameField.top + 1, kNameField.right - 1,
                    kNameField.bottom - 1);
    cairo_save(cr);
    cairo_rectangle(cr, box.left, box.top, box.width(), box.height());
    cairo_clip(cr);
    // The text box may start left of the field; the clip above hides what falls outside.
    const auto textBox = CRect(static_cast<std::int32_t>(left), box.top, box.right, box.bottom);
    paintText(cr, text, textBox, kDialogText);
    // The selected part gets a highlight and is drawn again on top in the selection colour.
    if (focused && name.hasSelection()) {
        const auto from =
            static_cast<std::int32_t>(left + textWidth(cr, text.substr(0, name.selectionStart())));
        const auto to =
            static_cast<std::int32_t>(left + textWidth(cr, text.substr(0, name.selectionEnd())));
        const CRect selection(from, box.top + 2, to, box.bottom - 2);
        paintRect(cr, selection, kDialogSelection);
        paintText(cr,
                  text.substr(name.selectionStart(), name.selectionEnd() - name.selectionStart()),
                  CRect(from, box.top, box.right, box.bottom), kDialogSelectionText);
    }
    if (focused) {
        const auto x = static_cast<std::int32_t>(left + caretPx);
        // A one-unit caret, shown only while the name field has the focus.
        paintRect(cr, CRect(x, box.top + 2, x + 1, box.bottom - 2), kDialogText);
    }
    cairo_restore(cr);
    outlineRect(cr, kNameField, focused ? kDialogSelection : kDialogEdge);
}

void FileChooser::paint() {
    cairo_t* cr = window_.canvas();
    // Everything is redrawn every time, starting from the face colour.
    paintRect(cr, CRect(0, 0, kWidthPx, kHeightPx), kDialogFace);
    // The model keeps paths as UTF-8; drawing takes Windows-1252.
    const std::string folder = utf8ToWindows1252(model_.folder().string());
    // A long path shows its end, where the folder's own name is.
    const bool tooLong = textWidth(cr, folder) > kFolderLine.width();
    paintText(cr, folder, kFolderLine, kDialogText, tooLong ? kAlignRight : kAlignLeft);
    paintList(cr);
    paintText(cr, model_.notice(), kNotice, kNoticeText);
    paintText(cr, "File name:", kNameLabel, kDialogText);
    paintName(cr);
    paintText(cr, "File type:", kTypeLabel, kDialogText);
    paintRect(cr, kTypeBox, kDialogField);
    outlineRect(cr, kTypeBox, kDialogEdge);
    if (!model_.filters().empty()) {
        const CRect label(kTypeBox.left + kTextInsetPx, kTypeBox.top, kTypeBox.right - 20,
                          kTypeBox.bottom);
        paintText(cr, model_.filters()[model_.filter()].name, label, kDialogText);
        paintArrow(cr, kTypeBox);
    }
    const bool confirming = model_.state() == ChooserState::confirmingOverwrite;
    // Labels follow the state: Yes and No while confirming, otherwise Save or Open; the left
    // button is always the default one.
    paintButton(cr, kOkButton, confirming ? "Yes" : model_.saving() ? "Save" : "Open", true);
    paintButton(cr, kCancelButton, confirming ? "No" : "Cancel", false);
    window_.present();
}

} // namespace toolkit::x11
