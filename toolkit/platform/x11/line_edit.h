// The editing model of a single-line text field: Windows-1252 bytes (one byte per character),
// a caret and a selection, at most a given number of bytes. It knows nothing of windows or
// keyboards, so a field drawn by any back end edits the same way and the rules are tested
// without a display.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace toolkit::x11 {

enum class EditKey : std::uint8_t { backSpace, deleteKey, left, right, home, end };

class LineEdit {
public:
    explicit LineEdit(std::size_t maxBytes);

    // Replaces the text, cut to the limit, with all of it selected (as a field shows the text
    // it starts from, ready to be typed over).
    void setText(std::string_view text);
    const std::string& text() const { return text_; }

    std::size_t caret() const { return caret_; }
    std::size_t selectionStart() const;
    std::size_t selectionEnd() const;
    bool hasSelection() const { return anchor_ != caret_; }

    void selectAll();
    // Moves the caret to at (clamped to the text); with extend the selection grows to it,
    // otherwise it collapses there.
    void placeCaret(std::size_t at, bool extend);
    // Replaces the selection with typed, leaving out control characters and whatever does not
    // fit in the limit.
    void insert(std::string_view typed);
    // With extend, the caret keys grow or shrink the selection instead of collapsing it.
    void press(EditKey key, bool extend);

private:
    void eraseSelection();

    std::size_t maxBytes_;
    std::string text_;
    std::size_t caret_ = 0;
    // Where the selection started; equal to the caret when nothing is selected.
    std::size_t anchor_ = 0;
};

// The caret position in text nearest to x, where widthOf tells how far a prefix of text reaches
// (the earliest position on a tie).
std::size_t caretNearest(std::string_view text, double x,
                         const std::function<double(std::string_view)>& widthOf);

} // namespace toolkit::x11
