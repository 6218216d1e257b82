/*
 * Implements the LineEdit model, where the caret and the anchor bound the selection. Every edit
 * first erases that selection, then inserts bytes or moves the caret, so the text never grows past
 * maxBytes_ and caret and anchor stay within it. caretNearest turns a pixel offset into a caret
 * position.
 */
#include "toolkit/platform/x11/line_edit.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace toolkit::x11 {

namespace {

// C0 controls and DEL; the bytes Windows-1252 leaves undefined stay, as the system field
// keeps them too.
bool isControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

} // namespace

LineEdit::LineEdit(std::size_t maxBytes) : maxBytes_(maxBytes) {}

void LineEdit::setText(std::string_view text) {
    // The text is cut to the limit: with a limit of 4, "abcdef" becomes "abcd", all of it
    // selected.
    text_.assign(text.substr(0, maxBytes_));
    selectAll();
}

std::size_t LineEdit::selectionStart() const {
    return std::min(anchor_, caret_);
}

std::size_t LineEdit::selectionEnd() const {
    return std::max(anchor_, caret_);
}

void LineEdit::selectAll() {
    anchor_ = 0;
    caret_ = text_.size();
}

void LineEdit::placeCaret(std::size_t at, bool extend) {
    caret_ = std::min(at, text_.size());
    if (!extend) {
        anchor_ = caret_;
    }
}

void LineEdit::eraseSelection() {
    const std::size_t start = selectionStart();
    text_.erase(start, selectionEnd() - start);
    // Caret and anchor both collapse to where the selection began.
    caret_ = anchor_ = start;
}

void LineEdit::insert(std::string_view typed) {
    eraseSelection();
    std::string kept;
    std::copy_if(typed.begin(), typed.end(), std::back_inserter(kept),
                 [](char c) { return !isControl(c); });
    // The room left is maxBytes_ minus the current size: with a limit of 5, typing "defg" into
    // "abc" keeps "de".
    kept.resize(std::min(kept.size(), maxBytes_ - text_.size()));
    text_.insert(caret_, kept);
    caret_ += kept.size();
    anchor_ = caret_;
}

void LineEdit::press(EditKey key, bool extend) {
    switch (key) {
    case EditKey::backSpace:
    case EditKey::deleteKey:
        // With nothing selected, one byte beside the caret is selected first so the shared erase
        // removes it; at the text's edge nothing is selected and nothing is erased.
        if (!hasSelection()) {
            if (key == EditKey::backSpace && caret_ > 0) {
                anchor_ = caret_ - 1;
            } else if (key == EditKey::deleteKey && caret_ < text_.size()) {
                anchor_ = caret_ + 1;
            }
        }
        eraseSelection();
        return;
    case EditKey::left:
        // Without extend, Left on a selection lands at its start, as in the system's fields.
        placeCaret(hasSelection() && !extend ? selectionStart() : caret_ - (caret_ > 0), extend);
        return;
    case EditKey::right:
        placeCaret(hasSelection() && !extend ? selectionEnd() : caret_ + 1, extend);
        return;
    case EditKey::home:
        placeCaret(0, extend);
        return;
    case EditKey::end:
        placeCaret(text_.size(), extend);
        return;
    }
}

std::size_t caretNearest(std::string_view text, double x,
                         const std::function<double(std::string_view)>& widthOf) {
    std::size_t best = 0;
    double bestDistance = std::abs(x);
    for (std::size_t at = 1; at <= text.size(); ++at) {
        const double distance = std::abs(widthOf(text.substr(0, at)) - x);
        // The strict comparison keeps the earliest position on a tie, starting from position 0 at
        // distance |x|.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = at;
        }
    }
    return best;
}

} // namespace toolkit::x11
