/*
 * Stands in for a native text field that tests type into. The most recently constructed field is
 * the shown one, and it stays shown until it is destroyed. Its text starts truncated to
 * kMaxTextLength and fully selected, so the first type replaces it and later ones append, still
 * within that limit. Ending the edit reports to the owner's events as the last step, since the
 * owner may destroy the field during that call.
 */
#include "toolkit/platform/headless/headless.h"

#include <algorithm>

namespace toolkit::headless {

namespace {

class HeadlessTextField;
HeadlessTextField* shown = nullptr;

class HeadlessTextField : public ScriptedTextField {
public:
    HeadlessTextField(const CRect& rect, std::string_view text, const platform::TextFieldLook& look,
                      platform::TextFieldEvents& events)
        : rect_(rect), look_(look), events_(events),
          text_(text.substr(0, platform::kMaxTextLength)) {
        shown = this;
    }
    ~HeadlessTextField() override {
        // Destroying an older field leaves a newer shown field in place.
        if (shown == this) {
            shown = nullptr;
        }
    }
    HeadlessTextField(const HeadlessTextField&) = delete;
    HeadlessTextField& operator=(const HeadlessTextField&) = delete;

    std::string text() const override { return text_; }
    CRect rect() const override { return rect_; }
    const platform::TextFieldLook& look() const override { return look_; }

    void type(std::string_view bytes) override {
        if (selected_) {
            text_.clear();
            selected_ = false;
        }
        // Since text_ never exceeds the limit, the subtraction stays non-negative: with a limit of
        // 10 and 8 bytes held, typing "abcd" appends only "ab".
        text_ += bytes.substr(0, platform::kMaxTextLength - text_.size());
    }

    // The owner may destroy the field in the call: it is the last thing done.
    void pressReturn() override { events_.textFieldEnded(platform::TextFieldEnd::returnKey); }
    void pressEscape() override { events_.textFieldEnded(platform::TextFieldEnd::escape); }
    void loseKeyboardFocus() override { events_.textFieldEnded(platform::TextFieldEnd::focusLost); }

private:
    CRect rect_;
    platform::TextFieldLook look_;
    // Held by reference, so the owner's events must outlive the field.
    platform::TextFieldEvents& events_;
    std::string text_;
    bool selected_ = true;
};

} // namespace

ScriptedTextField* shownTextField() {
    return shown;
}

} // namespace toolkit::headless

namespace toolkit::platform {

std::unique_ptr<TextField> createTextField(Window&, const CRect& rect, std::string_view text,
                                           const TextFieldLook& look, TextFieldEvents& events) {
    return std::make_unique<headless::HeadlessTextField>(rect, text, look, events);
}

} // namespace toolkit::platform
