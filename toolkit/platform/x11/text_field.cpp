/*
 * Provides the X11 back end's in-place text field. createTextField checks the owner and the size,
 * and X11TextField then opens a child window over the owner's window, drawn through a BackBuffer
 * and edited through LineEdit. Events arrive through the connection's routing: keys edit or end
 * the field, left clicks place the caret, and a normal focus loss reports focusLost. Every change
 * repaints and presents the whole buffer. Ending is reported through events_, whose handler may
 * destroy the field.
 */
#include "toolkit/platform/text_field.h"

#include "toolkit/platform/cairo/cairo_device.h"
#include "toolkit/platform/x11/back_buffer.h"
#include "toolkit/platform/x11/child_window.h"
#include "toolkit/platform/x11/error_trap.h"
#include "toolkit/platform/x11/key_text.h"
#include "toolkit/platform/x11/line_edit.h"

#include <X11/keysym.h>

#include <memory>

namespace toolkit::x11 {

namespace {

constexpr long kFieldEvents =
    ExposureMask | KeyPressMask | ButtonPressMask | FocusChangeMask | StructureNotifyMask;
constexpr std::int32_t kCaretWidth = 1;

// A field drawn by the toolkit in a window of its own laid over the frame's window, editing
// through the line-edit model. It takes the keyboard focus when it opens, the only time the
// editor has keys; losing it commits. Closing gives the focus back to whoever had it before, so
// that the host's shortcuts work again.
class X11TextField : public platform::TextField, public EventTarget {
public:
    X11TextField(ChildWindow& owner, const CRect& rect, std::string_view text,
                 const platform::TextFieldLook& look, platform::TextFieldEvents& events)
        : owner_(owner), rect_(rect), look_(look), events_(events),
          edit_(platform::kMaxTextLength) {
        // The text is set before anything is drawn, so the paint at the end of the constructor
        // shows it.
        edit_.setText(text);
        Display* display = owner_.display();
        ErrorTrap trap(display);
        XSetWindowAttributes attributes{};
        attributes.background_pixmap = None;
        attributes.event_mask = kFieldEvents;
        window_ = XCreateWindow(
            display, owner_.id(), rect.left, rect.top, static_cast<unsigned int>(rect.width()),
            static_cast<unsigned int>(rect.height()), 0, CopyFromParent, InputOutput,
            CopyFromParent, CWBackPixmap | CWEventMask, &attributes);
        // The buffer is made for the visual the window actually got, because the window copied its
        // parent's visual.
        XWindowAttributes created{};
        XGetWindowAttributes(display, window_, &created);
        buffer_ = std::make_unique<BackBuffer>(display, window_, created.visual, rect.width(),
                                               rect.height());
        XMapWindow(display, window_);
        // The current focus is saved before the field takes it, for giveFocusBack to restore.
        XGetInputFocus(display, &previousFocus_, &previousRevert_);
        // Keys come here wherever the pointer is.
        XSetInputFocus(display, window_, RevertToParent, CurrentTime);
        Connection::get()->route(window_, *this);
        paint();
    }
    ~X11TextField() override {
        // Routing stops first, so no event reaches the field while its window is torn down.
        Connection::get()->forget(window_);
        ErrorTrap trap(owner_.display());
        giveFocusBack();
        buffer_.reset();
        XDestroyWindow(owner_.display(), window_);
    }
    X11TextField(const X11TextField&) = delete;
    X11TextField& operator=(const X11TextField&) = delete;

    std::string text() const override { return edit_.text(); }

    void handleEvent(const XEvent& event) override {
        switch (event.type) {
        case Expose:
            if (event.xexpose.count == 0) {
                paint();
            }
            break;
        case KeyPress:
            key(event.xkey);
            break;
        case ButtonPress:
            if (event.xbutton.button == Button1) {
                edit_.placeCaret(byteAt(event.xbutton.x), (event.xbutton.state & ShiftMask) != 0);
                paint();
            }
            break;
        case FocusOut:
            // Focus moving between our own windows under a grab, or to a window inside the
            // field, is not the user going elsewhere.
            if (event.xfocus.mode == NotifyNormal && event.xfocus.detail != NotifyInferior &&
                event.xfocus.detail != NotifyPointer) {
                // The field is not closed here; ending it is left to the events handler.
                events_.textFieldEnded(platform::TextFieldEnd::focusLost);
            }
            break;
        default:
            break;
        }
    }

private:
    // Only while the field still has the focus: a user who clicked elsewhere put it there.
    void giveFocusBack() {
        Display* display = owner_.display();
        ::Window focus = None;
        int revert = 0;
        XGetInputFocus(display, &focus, &revert);
        if (focus == window_) {
            XSetInputFocus(display, previousFocus_, previousRevert_, CurrentTime);
        }
    }

    void key(const XKeyEvent& press) {
        // readKey gives both the keysym and any text the key types; the text is inserted only when
        // no editing key matched.
        const PressedKey key = readKey(press);
        const bool shift = (press.state & ShiftMask) != 0;
        switch (key.symbol) {
        case XK_Return:
        case XK_KP_Enter:
            // The owner usually destroys the field here: nothing of it is touched afterwards.
            events_.textFieldEnded(platform::TextFieldEnd::returnKey);
            return;
        case XK_Escape:
            events_.textFieldEnded(platform::TextFieldEnd::escape);
            return;
        case XK_BackSpace:
            edit_.press(EditKey::backSpace, shift);
            break;
        case XK_Delete:
        case XK_KP_Delete:
            edit_.press(EditKey::deleteKey, shift);
            break;
        case XK_Left:
        case XK_KP_Left:
            edit_.press(EditKey::left, shift);
            break;
        case XK_Right:
        case XK_KP_Right:
            edit_.press(EditKey::right, shift);
            break;
        case XK_Home:
        case XK_KP_Home:
            edit_.press(EditKey::home, shift);
            break;
        case XK_End:
        case XK_KP_End:
            edit_.press(EditKey::end, shift);
            break;
        default:
            // Ctrl+A selects all whether or not Shift is held; other keys fall through to their
            // typed text, if any.
            if ((press.state & ControlMask) && (key.symbol == XK_a || key.symbol == XK_A)) {
                edit_.selectAll();
            } else if (!key.typed.empty()) {
                edit_.insert(key.typed);
            } else {
                // A key that types nothing and edits nothing returns without a repaint.
                return;
            }
        }
        // Reached only after an edit, so each edit is drawn at once.
        paint();
    }

    // The caret position nearest to x, in field coordinates.
    std::size_t byteAt(std::int32_t x) {
        cairo::CairoDevice device(buffer_->surface());
        device.setFont(look_.font);
        const std::string& text = edit_.text();
        const CRect box(0, 0, rect_.width(), rect_.height());
        // textLeft gives where the text starts under the field's alignment, so the click is
        // measured from the text's own left edge.
        const double left = device.textLeft(text.c_str(), box, look_.align);
        // caretNearest measures prefixes of the text with the field's font, so the position
        // matches what paint draws.
        return caretNearest(text, x - left, [&](std::string_view prefix) {
            return device.textAdvance(std::string(prefix).c_str());
        });
    }

    void paint() {
        // The text is black on white unless the owner's events interface supplies colours.
        CColor textColor = kColorBlack;
        CColor backColor = kColorWhite;
        if (owner_.events()) {
            owner_.events()->textFieldColors(textColor, backColor);
        }
        const CRect box(0, 0, rect_.width(), rect_.height());
        {
            cairo::CairoDevice device(buffer_->surface());
            device.setFont(look_.font);
            device.setBrush(backColor);
            device.fillRect(box);
            const std::string& text = edit_.text();
            const double left = device.textLeft(text.c_str(), box, look_.align);
            // Turns a byte offset into a pixel x by measuring the text before it; caret and
            // selection edges both come from here.
            const auto edgeAt = [&](std::size_t at) {
                return static_cast<std::int32_t>(left +
                                                 device.textAdvance(text.substr(0, at).c_str()));
            };
            device.setTextColor(textColor);
            device.drawText(text.c_str(), box, look_.align, false);
            if (edit_.hasSelection()) {
                // The selection as text fields show it: the field's colours swapped.
                const CRect selected(edgeAt(edit_.selectionStart()), 1,
                                     edgeAt(edit_.selectionEnd()), box.bottom - 1);
                device.setBrush(textColor);
                device.fillRect(selected);
                // The text is drawn a second time, clipped to the selection and in the background
                // colour, so only the selected part shows swapped.
                device.setClip(selected);
                device.setTextColor(backColor);
                device.drawText(text.c_str(), box, look_.align, false);
            } else {
                const std::int32_t caret = edgeAt(edit_.caret());
                device.setBrush(textColor);
                // The caret is a one-pixel bar inset two pixels at the top and bottom, drawn only
                // when nothing is selected.
                device.fillRect(CRect(caret, 2, caret + kCaretWidth, box.bottom - 2));
            }
        }
        // The whole field is damaged, because paint redraws all of it.
        buffer_->damage(box);
        buffer_->present();
    }

    // owner_ and events_ are references, so both must outlive the field.
    ChildWindow& owner_;
    CRect rect_;
    platform::TextFieldLook look_;
    platform::TextFieldEvents& events_;
    LineEdit edit_;
    ::Window window_ = 0;
    std::unique_ptr<BackBuffer> buffer_;
    // The focus when the field opened (a window, PointerRoot or None) and how it reverted.
    ::Window previousFocus_ = PointerRoot;
    int previousRevert_ = RevertToPointerRoot;
};

} // namespace

} // namespace toolkit::x11

namespace toolkit::platform {

std::unique_ptr<TextField> createTextField(Window& window, const CRect& rect, std::string_view text,
                                           const TextFieldLook& look, TextFieldEvents& events) {
    auto& owner = static_cast<x11::ChildWindow&>(window);
    // An owner without an events interface, or an empty or inverted rectangle, gets no field and
    // the caller gets null.
    if (!owner.events() || rect.width() <= 0 || rect.height() <= 0) {
        return nullptr;
    }
    // The field starts taking events and takes the focus from inside its constructor.
    return std::make_unique<x11::X11TextField>(owner, rect, text, look, events);
}

} // namespace toolkit::platform
