/*
 * Builds and runs the error message box. layOut wraps the message into lines and picks a width,
 * the constructor sizes the DialogWindow from that layout, and paint draws the face, icon, lines
 * and OK button. handleEvent marks the view finished on a close request, Return, keypad Enter,
 * Escape, Space or a left click on OK, and repaints only while it is still open. The layout is
 * computed in the member initialiser before window_ is built from it, so layout_ must stay
 * declared before window_.
 */
#include "toolkit/platform/x11/message_view.h"

#include "toolkit/platform/x11/dialog_paint.h"
#include "toolkit/platform/x11/key_text.h"

#include <X11/keysym.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace toolkit::x11 {

namespace {

constexpr std::int32_t kMarginPx = 16;
constexpr std::int32_t kIconPx = 32;
constexpr std::int32_t kTextLeftPx = kMarginPx + kIconPx + kMarginPx;
constexpr double kMaxLineWidthPx = 360;
constexpr std::int32_t kMinWidthPx = 220;
constexpr std::int32_t kButtonWidthPx = 80;
constexpr std::int32_t kButtonHeightPx = 24;

// The message's lines, each wrapped greedily at spaces (a word wider than a line stands alone),
// and the window's width for them.
MessageLayout layOut(std::string_view message) {
    // A 1×1 scratch surface only gives a context for measuring text; both it and the context are
    // destroyed before returning.
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
    cairo_t* cr = cairo_create(scratch);
    MessageLayout layout;
    double widest = 0;
    const auto keep = [&](const std::string& line) {
        layout.lines.push_back(line);
        widest = std::max(widest, textWidth(cr, line));
    };
    std::size_t start = 0;
    do {
        // find returns npos when no newline is left, and min turns that into the message's end;
        // the outer loop's <= makes a trailing newline, or an empty message, yield one last empty
        // line.
        const std::size_t end = std::min(message.find('\n', start), message.size());
        const std::string_view paragraph = message.substr(start, end - start);
        std::string line;
        std::size_t at = 0;
        do {
            const std::size_t space = std::min(paragraph.find(' ', at), paragraph.size());
            const std::string word(paragraph.substr(at, space - at));
            std::string longer = line.empty() ? word : line + " " + word;
            // A line is broken only when it already holds a word, so a single word wider than
            // kMaxLineWidthPx stays on a line of its own.
            if (!line.empty() && textWidth(cr, longer) > kMaxLineWidthPx) {
                keep(line);
                longer = word;
            }
            line = longer;
            at = space + 1;
        } while (at < paragraph.size());
        keep(line);
        start = end + 1;
    } while (start <= message.size());
    cairo_destroy(cr);
    cairo_surface_destroy(scratch);
    // Example: a widest line of 200.3 px gives 64 + 201 + 16 = 281 px; short messages are held at
    // kMinWidthPx.
    layout.width = std::max(kMinWidthPx,
                            kTextLeftPx + static_cast<std::int32_t>(std::ceil(widest)) + kMarginPx);
    return layout;
}

std::int32_t contentHeight(const std::vector<std::string>& lines) {
    // The text block is at least as tall as the icon, so a one-line message still leaves room for
    // the icon.
    return std::max(kIconPx, static_cast<std::int32_t>(lines.size()) * kDialogLineHeight);
}

std::int32_t heightFor(const std::vector<std::string>& lines) {
    return kMarginPx + contentHeight(lines) + kMarginPx + kButtonHeightPx + kMarginPx;
}

CRect okButton(std::int32_t width, std::int32_t height) {
    const std::int32_t left = (width - kButtonWidthPx) / 2;
    const std::int32_t top = height - kMarginPx - kButtonHeightPx;
    return CRect(left, top, left + kButtonWidthPx, top + kButtonHeightPx);
}

// A red disc with a white cross, as message boxes show errors.
void paintErrorIcon(cairo_t* cr, CPoint topLeft) {
    const double radius = kIconPx / 2.0;
    const double cx = topLeft.h + radius;
    const double cy = topLeft.v + radius;
    cairo_arc(cr, cx, cy, radius - 1, 0, 2 * std::numbers::pi);
    cairo_set_source_rgb(cr, 0.85, 0.1, 0.1);
    cairo_fill(cr);
    const double arm = radius * 0.4;
    cairo_move_to(cr, cx - arm, cy - arm);
    cairo_line_to(cr, cx + arm, cy + arm);
    cairo_move_to(cr, cx + arm, cy - arm);
    cairo_line_to(cr, cx - arm, cy + arm);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

} // namespace

MessageView::MessageView(Display* display, ::Window owner, std::string_view caption,
                         std::string_view message, Zoom zoom)
    : layout_(layOut(message)),
      window_(display, owner, caption, layout_.width, heightFor(layout_.lines), zoom) {
    paint();
}

void MessageView::paint() {
    cairo_t* cr = window_.canvas();
    const std::int32_t width = window_.width();
    const std::int32_t height = window_.height();
    paintRect(cr, CRect(0, 0, width, height), kDialogFace);
    paintErrorIcon(cr, CPoint(kMarginPx, kMarginPx));
    // When the lines together are shorter than the icon, the difference is split above and below
    // them; otherwise the offset is zero and the text starts at the top margin.
    const std::int32_t textTop =
        kMarginPx + (contentHeight(layout_.lines) -
                     static_cast<std::int32_t>(layout_.lines.size()) * kDialogLineHeight) /
                        2;
    for (std::size_t i = 0; i < layout_.lines.size(); ++i) {
        const std::int32_t top = textTop + static_cast<std::int32_t>(i) * kDialogLineHeight;
        paintText(cr, layout_.lines[i],
                  CRect(kTextLeftPx, top, width - kMarginPx, top + kDialogLineHeight), kDialogText);
    }
    paintButton(cr, okButton(width, height), "OK", true);
    window_.present();
}

bool MessageView::handleEvent(const XEvent& event) {
    if (!window_.owns(event)) {
        return false;
    }
    // The window follows every owned event first; its answer only decides whether to repaint
    // below.
    const bool repaint = window_.follow(event);
    if (window_.isCloseRequest(event)) {
        finished_ = true;
    } else if (event.type == KeyPress) {
        const KeySym key = readKey(event.xkey).symbol;
        // Once set, finished_ stays true whatever event comes next.
        finished_ = finished_ || key == XK_Return || key == XK_KP_Enter || key == XK_Escape ||
                    key == XK_space;
    } else if (event.type == ButtonPress && event.xbutton.button == Button1) {
        finished_ =
            finished_ ||
            okButton(window_.width(), window_.height()).pointInside(window_.pointOf(event.xbutton));
    }
    if (repaint && !finished_) {
        paint();
    }
    // Every event for this window counts as handled, even one that changed nothing.
    return true;
}

} // namespace toolkit::x11
