// A text display that the user edits in a single-line field laid over it: a click (or a double
// click) opens the field, Return or the focus moving elsewhere commits the typed text, Escape
// abandons it. The text is Windows-1252 bytes, at most kMaxTextLength of them.
#pragma once

#include "toolkit/controls/param_display.h"
#include "toolkit/platform/text_field.h"

#include <memory>
#include <span>
#include <string>

namespace toolkit {

// Turn the stored text into the text shown; the buffer's size bounds what they may write.
using CTextEditStringToStringProc = void (*)(const char* text, std::span<char> display);
using CTextEditStringToStringProcWithData = void (*)(const char* text, std::span<char> display,
                                                     void* userData);

class CTextEdit : public CParamDisplay, private platform::TextFieldEvents {
public:
    CTextEdit(const CRect& size, CControlListener* listener, std::int32_t tag,
              const char* text = nullptr, CBitmap* background = nullptr);
    ~CTextEdit() override;

    // Longer texts are cut; none empties the text.
    virtual void setText(const char* text);
    // Copies the text, cut to fit out with its terminator.
    virtual void getText(std::span<char> out) const;
    virtual void setTextToDisplayWithData(CTextEditStringToStringProcWithData proc, void* userData);
    virtual void setTextToDisplay(CTextEditStringToStringProc proc);

    // Ends an edit in progress: the typed text is stored (unless the edit was abandoned) and
    // the listener is told when it changed.
    void loseFocus(CDrawContext* context = nullptr) override;
    // Opens the field over the control.
    void takeFocus(CDrawContext* context = nullptr) override;
    bool isTypeOf(const char* className) const override;

    const std::string& text() const { return text_; }
    bool isEditing() const { return field_ != nullptr; }
    // Whether the last edit ended with the Return key.
    bool wasReturnPressed() const { return returnPressed_; }

protected:
    void drawControl(CDrawContext* context) override;
    // Opens the field, on the second click of a double click with kStyleDoubleClickEdit.
    void onPress(CDrawContext* context, const CPoint& where, std::int32_t buttons) override;

private:
    void textFieldEnded(platform::TextFieldEnd how) override;
    // The text the control shows, as the hooks make it.
    std::string displayText();

    std::unique_ptr<platform::TextField> field_;
    bool returnPressed_ = false;
    bool abandoned_ = false;
    std::string text_;
    CTextEditStringToStringProc textToDisplay_ = nullptr;
    CTextEditStringToStringProcWithData textToDisplayWithData_ = nullptr;
};

} // namespace toolkit
