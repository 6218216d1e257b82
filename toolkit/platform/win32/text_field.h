// The native single-line "EDIT" control laid over a text edit, with its window procedure
// replaced by one that ends the edit on Return, Escape and loss of the keyboard focus.
#pragma once

#include "toolkit/color.h"
#include "toolkit/platform/text_field.h"
#include "toolkit/platform/win32/win32.h"

#include <optional>
#include <string>

namespace toolkit::win32 {

class Win32TextField : public platform::TextField {
public:
    // Check handle() for success.
    Win32TextField(HWND parent, const CRect& rect, std::string_view text,
                   const platform::TextFieldLook& look, platform::TextFieldEvents& events);
    ~Win32TextField() override;
    Win32TextField(const Win32TextField&) = delete;
    Win32TextField& operator=(const Win32TextField&) = delete;

    std::string text() const override;

    HWND handle() const { return edit_; }
    // The field whose edit control window is, or null when it is none of ours.
    static Win32TextField* of(HWND window);
    // Answers the edit control's colour request: sets dc's colours and returns the brush the
    // field's background is painted with, which the field keeps.
    HBRUSH paintColors(HDC dc, CColor text, CColor background);

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    std::string controlText() const;

    platform::TextFieldEvents& events_;
    HWND edit_ = nullptr;
    WNDPROC previous_ = nullptr;
    HFONT font_ = nullptr;
    HBRUSH brush_ = nullptr;
    CColor brushColor_;
    // What the control held when it was destroyed with its parent.
    std::optional<std::string> finalText_;
};

} // namespace toolkit::win32
