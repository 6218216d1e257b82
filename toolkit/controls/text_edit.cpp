/*
 * Keeps an edit's text, shows it through optional hooks, and lays a platform text field over the
 * control while it is edited. onPress or takeFocus opens the field. The field's end (Return,
 * Escape or lost focus) comes in through textFieldEnded. loseFocus then takes the field's text,
 * tells the listener of a change and notifies the parent. A set field_ marks an edit in progress,
 * and drawing stays off while it is set.
 */
#include "toolkit/controls/text_edit.h"

#include "toolkit/control_listener.h"
#include "toolkit/controls/text_copy.h"
#include "toolkit/draw_context.h"
#include "toolkit/frame.h"
#include "toolkit/messages.h"

#include <array>

namespace toolkit {

CTextEdit::CTextEdit(const CRect& size, CControlListener* listener, std::int32_t tag,
                     const char* text, CBitmap* background)
    : CParamDisplay(size, listener, tag, background), text_(boundedText(text)) {
    setWantsFocus(true);
}

CTextEdit::~CTextEdit() = default;

void CTextEdit::setText(const char* text) {
    const std::string_view wanted = boundedText(text);
    // Only a real change marks the control for redraw.
    if (wanted != text_) {
        text_ = wanted;
        setDirty(true);
    }
}

void CTextEdit::getText(std::span<char> out) const {
    copyText(text_, out);
}

void CTextEdit::setTextToDisplayWithData(CTextEditStringToStringProcWithData proc, void* userData) {
    textToDisplayWithData_ = proc;
    userData_ = userData;
}

void CTextEdit::setTextToDisplay(CTextEditStringToStringProc proc) {
    textToDisplay_ = proc;
}

std::string CTextEdit::displayText() {
    // Zero-filled, so a hook that writes nothing leaves an empty display.
    std::array<char, kTextBufferSize> display{};
    // Order of choice: the hook with user data, then the plain hook, then the value formatting
    // hook. With none of them, the stored text is shown as it is.
    if (textToDisplayWithData_) {
        textToDisplayWithData_(text_.c_str(), display, userData_);
    } else if (textToDisplay_) {
        textToDisplay_(text_.c_str(), display);
    } else if (formatValueByHook(display)) {
        // A formatted value becomes the text itself.
        display.back() = '\0';
        text_ = display.data();
    } else {
        return text_;
    }
    // Forcing the last byte to 0 keeps the string read inside the buffer, even when a hook filled
    // it all.
    display.back() = '\0';
    return display.data();
}

void CTextEdit::drawControl(CDrawContext* context) {
    // The field covers the control while it is being edited.
    if (!field_) {
        drawText(context, displayText().c_str());
    }
}

void CTextEdit::onPress(CDrawContext* context, const CPoint&, std::int32_t) {
    // Nothing happens without a frame, or while this edit already holds the focus.
    if (!getFrame() || getFrame()->getFocusView() == this) {
        return;
    }
    // Without kStyleDoubleClickEdit any press opens the field; with it, only a double click does.
    if (!(getStyle() & kStyleDoubleClickEdit) || isDoubleClick()) {
        beginEdit();
        takeFocus(context);
    }
}

void CTextEdit::takeFocus(CDrawContext* context) {
    // Clears the outcome of the previous edit, so wasReturnPressed speaks only of the one now
    // starting.
    returnPressed_ = false;
    abandoned_ = false;
    CFrame* frame = getFrame();
    // An open field is kept as it is. With no frame or platform window there is nowhere to put a
    // field.
    if (field_ || !frame || !frame->getPlatformWindow()) {
        return;
    }
    // The field's rectangle is the control's size moved by its parent's origin and by the drawing
    // context's offset, then scaled by the zoom.
    CRect rect = size_.offsetBy(parentOrigin());
    if (context) {
        rect = rect.offsetBy(context->getOffset());
    }
    platform::TextFieldLook look;
    // The field uses the control's font choice at normal weight in a variable Swiss family, with
    // its size turned into device units by the zoom.
    look.font = fontChoice(getFont(), 0);
    look.font.weight = kFontWeightNormal;
    look.font.pitchAndFamily = kVariableSwissFamily;
    look.align = getHorizontalAlign();
    const Zoom zoom = frame->getZoom();
    look.font.size = zoom.lengthToDevice(look.font.size);
    field_ = platform::createTextField(*frame->getPlatformWindow(), zoom.toDevice(rect), text_,
                                       look, *this);
}

void CTextEdit::textFieldEnded(platform::TextFieldEnd how) {
    // Return sets the flag behind wasReturnPressed; Escape marks the edit abandoned, so loseFocus
    // keeps the old text.
    returnPressed_ = how == platform::TextFieldEnd::returnKey;
    abandoned_ = how == platform::TextFieldEnd::escape;
    loseFocus();
}

void CTextEdit::loseFocus(CDrawContext* context) {
    // Keeps this edit alive through the focus change and the listener call, either of which may
    // release it.
    const CReferenceHold alive(this);
    endEdit();
    if (getFrame() && getFrame()->getFocusView() == this) {
        // Clearing the focus calls loseFocus again, and that inner call ends the editing.
        getFrame()->setFocusView(nullptr);
    }
    if (!field_) {
        return;
    }
    // The field is taken out before it goes, so nothing it still reports reaches this edit.
    std::unique_ptr<platform::TextField> field = std::move(field_);
    const std::string previous = text_;
    if (!abandoned_) {
        // The typed text is cut to kMaxTextLength bytes, like any text set from outside.
        text_ = field->text().substr(0, platform::kMaxTextLength);
    }
    field.reset();
    setDirty(true);
    const bool changed = text_ != previous;
    CFrame* frame = getFrame();
    CDrawContext* own = nullptr;
    // Without a caller's context, one is made from the frame and offset to the parent's origin. It
    // is released right after the listener call.
    if (!context && frame) {
        own = frame->createDrawContext();
        own->setOffset(parentOrigin());
    }
    if (changed && listener_) {
        listener_->valueChanged(context ? context : own, this);
    }
    if (own) {
        own->forget();
    }
    // The listener may have closed the window, and with it removed this edit from the frame.
    if (changed) {
        runIdle();
    }
    // The parent view, or the frame when there is none, hears that the focus went.
    if (CView* parent = getParentView() ? getParentView() : getFrame()) {
        parent->notify(this, kMsgLooseFocus);
    }
}

bool CTextEdit::isTypeOf(const char* className) const {
    return nameIsOneOf(className, {"CTextEdit", "CParamDisplay", "CControl", "CView"});
}

} // namespace toolkit
