#include "toolkit/platform/win32/text_field.h"

#include "toolkit/platform/win32/child_window.h"
#include "toolkit/platform/win32/gdi_color.h"
#include "toolkit/platform/win32/gdi_font.h"
#include "toolkit/platform/win32/module.h"
#include "toolkit/platform/win32/windows1252.h"

#include <array>
#include <string>

namespace toolkit::win32 {

namespace {

DWORD alignmentStyle(std::int32_t align) {
    return align == kAlignCenter ? ES_CENTER : align == kAlignRight ? ES_RIGHT : ES_LEFT;
}

} // namespace

Win32TextField::Win32TextField(HWND parent, const CRect& rect, std::string_view text,
                               const platform::TextFieldLook& look,
                               platform::TextFieldEvents& events)
    : events_(events) {
    const std::wstring wide = windows1252ToWide(text.substr(0, platform::kMaxTextLength));
    edit_ = CreateWindowExW(0, L"EDIT", wide.c_str(),
                            WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | alignmentStyle(look.align),
                            rect.left, rect.top, rect.width(), rect.height(), parent, nullptr,
                            toolkitModule(), nullptr);
    if (!edit_) {
        return;
    }
    font_ = createFont(look.font);
    SetWindowLongPtrW(edit_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SendMessageW(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
    SendMessageW(edit_, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
    SendMessageW(edit_, EM_SETSEL, 0, -1);
    SendMessageW(edit_, EM_LIMITTEXT, platform::kMaxTextLength, 0);
    previous_ = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
        edit_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Win32TextField::procedure)));
    SetFocus(edit_);
}

Win32TextField::~Win32TextField() {
    if (edit_) {
        // The control gets its own procedure back before it goes, so that nothing it receives
        // while being destroyed (the loss of focus above all) reaches this field any more.
        if (previous_) {
            SetWindowLongPtrW(edit_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
        }
        SetWindowLongPtrW(edit_, GWLP_USERDATA, 0);
        DestroyWindow(edit_);
    }
    // The control drew with these until it was destroyed.
    if (font_) {
        DeleteObject(font_);
    }
    if (brush_) {
        DeleteObject(brush_);
    }
}

std::string Win32TextField::text() const {
    return finalText_ ? *finalText_ : controlText();
}

std::string Win32TextField::controlText() const {
    std::array<wchar_t, platform::kMaxTextLength + 1> buffer{};
    const int length =
        edit_ ? GetWindowTextW(edit_, buffer.data(), static_cast<int>(buffer.size())) : 0;
    return wideToWindows1252(std::wstring_view(buffer.data(), length > 0 ? length : 0))
        .substr(0, platform::kMaxTextLength);
}

Win32TextField* Win32TextField::of(HWND window) {
    if (!window || GetWindowLongPtrW(window, GWLP_WNDPROC) !=
                       reinterpret_cast<LONG_PTR>(&Win32TextField::procedure)) {
        return nullptr;
    }
    return reinterpret_cast<Win32TextField*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

HBRUSH Win32TextField::paintColors(HDC dc, CColor text, CColor background) {
    SetTextColor(dc, rgb(text));
    SetBkColor(dc, rgb(background));
    if (!brush_ || !brushColor_.sameRgb(background)) {
        if (HBRUSH brush = CreateSolidBrush(rgb(background))) {
            if (brush_) {
                DeleteObject(brush_);
            }
            brush_ = brush;
            brushColor_ = background;
        }
    }
    return brush_;
}

LRESULT CALLBACK Win32TextField::procedure(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
    auto* self = reinterpret_cast<Win32TextField*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    const WNDPROC previous = self->previous_;
    // Ending the edit usually destroys the field: after textFieldEnded nothing of self is
    // touched, and the message that ended it goes nowhere else.
    switch (message) {
    case WM_GETDLGCODE:
        // Return, Escape and Tab are the field's, not a dialog's.
        return CallWindowProcW(previous, window, message, wParam, lParam) | DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
        if (wParam == VK_RETURN) {
            self->events_.textFieldEnded(platform::TextFieldEnd::returnKey);
            return 0;
        }
        if (wParam == VK_ESCAPE) {
            self->events_.textFieldEnded(platform::TextFieldEnd::escape);
            return 0;
        }
        break;
    case WM_CHAR:
        // Their key presses ended the edit; the characters would only beep.
        if (wParam == L'\r' || wParam == VK_ESCAPE) {
            return 0;
        }
        break;
    case WM_KILLFOCUS: {
        const LRESULT result = CallWindowProcW(previous, window, message, wParam, lParam);
        self->events_.textFieldEnded(platform::TextFieldEnd::focusLost);
        return result;
    }
    case WM_DESTROY:
        // Destroyed with its parent: the typed text must outlive the control, whose loss of
        // focus may only be reported afterwards.
        self->finalText_ = self->controlText();
        break;
    case WM_NCDESTROY:
        // Destroyed with its parent: the field has no control left to restore or destroy.
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        self->edit_ = nullptr;
        break;
    default:
        break;
    }
    return CallWindowProcW(previous, window, message, wParam, lParam);
}

} // namespace toolkit::win32

namespace toolkit::platform {

std::unique_ptr<TextField> createTextField(Window& window, const CRect& rect, std::string_view text,
                                           const TextFieldLook& look, TextFieldEvents& events) {
    auto field = std::make_unique<win32::Win32TextField>(
        static_cast<win32::Win32ChildWindow&>(window).handle(), rect, text, look, events);
    if (!field->handle()) {
        return nullptr;
    }
    return field;
}

} // namespace toolkit::platform
