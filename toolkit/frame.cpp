/*
 * Implements the frame, the root container that wraps the native child window, turns its paint,
 * button, pointer and wheel messages into calls on the view tree, and redraws dirty views on idle.
 * Each entry from the window opens a HandlerScope, which counts nested handlers so that destroy
 * can put off deleting the frame until the outermost one returns. At most one control holds the
 * gesture, kept alive with remember and forget; while it is set, presses and the wheel stop at the
 * frame and pointer moves go straight to that control. viewRemoving keeps the raw modal and focus
 * pointers valid, and openEdits_ mirrors beginEdit and endEdit so that closing can end them all.
 */
#include "toolkit/frame.h"

#include "toolkit/control.h"
#include "toolkit/controls/text_edit.h"
#include "toolkit/draw_context.h"
#include "toolkit/drop_target.h"
#include "toolkit/frame_editor.h"
#include "toolkit/platform/blit_library.h"
#include "toolkit/platform/clock.h"
#include "toolkit/platform/input.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace toolkit {

// Each handler declares its scope first, so the scope is destroyed last and nothing in the handler
// runs after a deferred delete.
CFrame::HandlerScope::HandlerScope(CFrame& frame) : frame_(frame) {
    ++frame_.handlersRunning_;
}

CFrame::HandlerScope::~HandlerScope() {
    // Only the outermost scope can delete; an inner one only lowers the count.
    if (--frame_.handlersRunning_ == 0 && frame_.deletionPending_) {
        delete &frame_;
    }
}

// setParents(this, nullptr) makes the frame its own frame, with no parent view. Without a parent
// window there is no window and no drop target, because setDropActive fails without a window.
CFrame::CFrame(const CRect& size, void* parentWindow, FrameEditor* editor, Zoom zoom)
    : CViewContainer(size), editor_(editor), parentWindow_(parentWindow), zoom_(zoom) {
    setParents(this, nullptr);
    blitLibrary_ = platform::loadBlitLibrary();
    if (parentWindow) {
        window_ = platform::createChildWindow(
            reinterpret_cast<platform::NativeWindow>(parentWindow), zoom_.toDevice(size), *this);
        setDropActive(true);
    }
}

CFrame::~CFrame() {
    // Views go while the window still exists: a text field laid over it goes with its edit.
    // Whatever they do on their way out, no idle pass reads the window from in here.
    open_ = false;
    releaseViews();
    // If setCursor never saved a cursor, the current one is read, so the showCursor call below
    // leaves the cursor as it is.
    if (!cursorSaved_) {
        savedCursor_ = platform::currentCursor();
    }
    platform::showCursor(window_.get(), savedCursor_);
    // The drop target goes before the window, so its registration is revoked while the window
    // still exists.
    dropTarget_.reset();
    blitLibrary_.reset();
    window_.reset();
}

void CFrame::releaseViews() {
    // Cleared before forget, so that nothing reached from forget sees a gesture still set.
    if (gesture_) {
        std::exchange(gesture_, nullptr)->forget();
    }
    // Nobody else gives back the reference its creator handed over with the modal view.
    if (modalView_) {
        removeView(modalView_, true);
    }
    removeAll(true);
}

// The list empties even without an editor, so a second call ends nothing. With 3 and then 5 open,
// 5 ends first and then 3.
void CFrame::endOpenEdits() {
    // Latest first, as the gestures that began them would have ended.
    while (!openEdits_.empty()) {
        const std::int32_t tag = openEdits_.back();
        openEdits_.pop_back();
        if (editor_) {
            editor_->endEdit(tag);
        }
    }
}

void CFrame::destroy() {
    // A host closing the editor mid-gesture still hears the end of what it heard begin.
    endOpenEdits();
    // Cleared before the deferred path, so handlers still running find no editor for beginEdit,
    // getTicks or getKnobMode.
    editor_ = nullptr;
    if (handlersRunning_ == 0) {
        delete this;
        return;
    }
    // The frame now stays alive only until the last HandlerScope's destructor deletes it; open_
    // false makes idle, runIdle and update do nothing meanwhile.
    deletionPending_ = true;
    open_ = false;
    // A control still inside its gesture finds itself without a frame and stops.
    releaseViews();
}

bool CFrame::openStandalone() {
    return false;
}

bool CFrame::closeStandalone() {
    return false;
}

bool CFrame::isWindowOpen() const {
    return open_;
}

void CFrame::idle() {
    HandlerScope scope(*this);
    if (open_ && window_) {
        window_->pullEvents();
        // A release the window never saw (its grab ended when the host hid it mid-drag) still
        // ends the gesture: the pointer's state now says what is held.
        if (gesture_ && window_->carriesGesturesByEvents()) {
            // With no button held any more, the control sees the release in the buttons passed
            // here.
            pointerMoved(getCurrentLocation(), platform::pointerButtons());
        }
    }
    // open_ is checked again because the events pulled above may have closed or destroyed the
    // frame. firstDrawPending_ is cleared only by draw and drawRect, so nothing is drawn before
    // the first paint.
    if (!open_ || firstDrawPending_ || !isDirty()) {
        return;
    }
    CDrawContext* context = createDrawContext();
    update(context);
    context->forget();
}

void CFrame::runIdle() {
    if (!open_) {
        return;
    }
    // The editor's idle takes over the redraw, so the frame does not redraw itself as well.
    if (editor_) {
        editor_->doIdleStuff();
        return;
    }
    // Without an editor to do it, the frame shows what changed during a gesture itself.
    idle();
    platform::dispatchPendingPaints();
}

std::uint32_t CFrame::getTicks() const {
    return editor_ ? platform::tickCount() : 0;
}

std::int32_t CFrame::getKnobMode() const {
    return editor_ ? editor_->getKnobMode() : 0;
}

bool CFrame::setPosition(std::int32_t, std::int32_t) {
    return false;
}

bool CFrame::getPosition(std::int32_t& x, std::int32_t& y) const {
    if (!open_ || !window_) {
        return false;
    }
    const CPoint position = window_->outerPosition();
    x = position.h;
    y = position.v;
    return true;
}

// Sizes are in editor units and zoom_ converts them to device pixels. size_ keeps its top-left
// corner: (10,10,110,60) resized to 200x100 becomes (10,10,210,110). If the host sizes its own
// window, the child window follows; otherwise the window grows its parents.
bool CFrame::setSize(std::int32_t width, std::int32_t height) {
    if (!open_ || (width == size_.width() && height == size_.height())) {
        return false;
    }
    size_.right = size_.left + width;
    size_.bottom = size_.top + height;
    const std::int32_t deviceWidth = zoom_.toDevice(width);
    const std::int32_t deviceHeight = zoom_.toDevice(height);
    if (editor_ && editor_->canHostSizeWindow() && editor_->sizeWindow(deviceWidth, deviceHeight)) {
        if (window_) {
            window_->resize(deviceWidth, deviceHeight);
        }
    } else if (window_ && !window_->resizeWithParents(deviceWidth, deviceHeight)) {
        return true;
    }
    // Qualified, so that the call does not reach CFrame::setViewSize, which calls setSize again.
    CViewContainer::setViewSize(CRect(0, 0, width, height));
    return true;
}

bool CFrame::getParentRect(CRect& rect) const {
    if (!open_ || !window_) {
        return false;
    }
    rect = window_->parentRect();
    return true;
}

bool CFrame::setModalView(CView* view) {
    // Set while another is set: refused. Null while one is set: cleared. Set while none is set:
    // added.
    if (view && modalView_) {
        return false;
    }
    if (modalView_) {
        removeView(modalView_, false);
    }
    modalView_ = view;
    if (view) {
        addView(view);
    }
    return true;
}

CView* CFrame::getModalView() const {
    return modalView_;
}

void CFrame::beginEdit(std::int32_t tag) {
    // Recorded only when an editor hears it, so endOpenEdits never ends an edit the editor never
    // saw begin.
    if (editor_) {
        openEdits_.push_back(tag);
        editor_->beginEdit(tag);
    }
}

void CFrame::endEdit(std::int32_t tag) {
    // Removes only the latest matching tag: with [3,5,3] open, endEdit(3) leaves [3,5].
    // std::next(open).base() is the forward iterator to the element the reverse one points at. A
    // tag that is not open is still relayed.
    const auto open = std::find(openEdits_.rbegin(), openEdits_.rend(), tag);
    if (open != openEdits_.rend()) {
        openEdits_.erase(std::next(open).base());
    }
    if (editor_) {
        editor_->endEdit(tag);
    }
}

bool CFrame::gestureBegan(CControl& control) {
    // No press reaches a view while a gesture runs, so there is never one to replace.
    if (!gesture_) {
        // The reference keeps the control alive while it holds the gesture, even if its container
        // removes it meanwhile.
        control.remember();
        gesture_ = &control;
    }
    return window_ && window_->carriesGesturesByEvents();
}

void CFrame::gestureEnded(CControl& control) {
    // A call from any control other than the holder is ignored.
    if (gesture_ == &control) {
        std::exchange(gesture_, nullptr)->forget();
    }
}

CPoint CFrame::getCurrentLocation() const {
    return screenToFrame(platform::cursorPosition());
}

CPoint CFrame::screenToFrame(CPoint screen) const {
    // Without a window the origin is (0,0). With the window at (100,50), screen (130,70) becomes
    // device (30,20) before toEditor.
    const CPoint origin = window_ ? window_->screenRect().topLeft() : CPoint();
    return zoom_.toEditor(screen.offset(-origin.h, -origin.v));
}

void CFrame::setCursor(std::int32_t kind) {
    // Saved only the first time, so the saved cursor is the one shown before the frame changed it.
    // A kind with no shape shows that cursor again.
    if (!cursorSaved_) {
        savedCursor_ = platform::currentCursor();
        cursorSaved_ = true;
    }
    const platform::CursorHandle shape = platform::cursorForKind(kind);
    platform::showCursor(window_.get(), shape ? shape : savedCursor_);
}

void CFrame::setFocusView(CView* view) {
    CView* old = focusView_;
    if (view == old) {
        return;
    }
    // Stored before loseFocus runs, so getFocusView already returns the new view while the old one
    // reacts.
    focusView_ = view;
    if (view && view->wantsFocus()) {
        view->setDirty(true);
    }
    if (old) {
        old->loseFocus();
        if (old->wantsFocus()) {
            old->setDirty(true);
        }
    }
}

CView* CFrame::getFocusView() const {
    return focusView_;
}

namespace {
bool isOrIsInside(const CView* inner, const CView* outer) {
    // Walks the parent chain from inner, so a view counts as inside itself.
    for (const CView* view = inner; view; view = view->getParentView()) {
        if (view == outer) {
            return true;
        }
    }
    return false;
}
} // namespace

void CFrame::viewRemoving(CView* view) {
    if (focusView_ && isOrIsInside(focusView_, view)) {
        setFocusView(nullptr);
    }
    if (modalView_ && isOrIsInside(modalView_, view)) {
        // Cleared without removeView, because a container is already removing this view.
        modalView_ = nullptr;
    }
}

bool CFrame::setDropActive(bool active) {
    // Revoking when nothing is registered succeeds even without a window.
    if (!active && !dropTarget_) {
        return true;
    }
    if (!window_) {
        return false;
    }
    // Any old registration goes before a new one is made, so activating twice replaces the
    // registration and does not add one.
    dropTarget_.reset();
    if (active) {
        dropTarget_ = std::make_unique<CDropTarget>(*this);
        if (!dropTarget_->isRegistered()) {
            dropTarget_.reset();
            return false;
        }
    }
    return true;
}

bool CFrame::isDropActive() const {
    return dropTarget_ != nullptr;
}

void CFrame::setOpenFlag(bool open) {
    open_ = open;
}

bool CFrame::isOpen() const {
    return open_;
}

void CFrame::invalidate(const CRect& rect) {
    // Only direct children are checked, against their own view sizes.
    for (CView* child : children()) {
        if (child->getViewSize().touches(rect)) {
            child->setDirty(true);
        }
    }
}

bool CFrame::setUpdatesDisabled(bool disabled) {
    const bool previous = updatesDisabled_;
    updatesDisabled_ = disabled;
    return previous;
}

bool CFrame::areUpdatesDisabled() const {
    return updatesDisabled_;
}

void CFrame::drawView(CView* view) {
    CDrawContext* context = createDrawContext();
    // A view that isChild accepts draws alone; any other view makes the whole frame draw.
    if (isChild(view)) {
        view->draw(context);
    } else {
        draw(context);
    }
    context->forget();
}

void CFrame::draw(CDrawContext* context) {
    firstDrawPending_ = false;
    CViewContainer::draw(context);
}

void CFrame::drawRect(CDrawContext* context, const CRect& update) {
    // Counts as the first draw even for an empty update rectangle, which draws nothing. A context
    // is created only when none is given, and it is released here.
    firstDrawPending_ = false;
    CDrawContext* own = context ? nullptr : createDrawContext();
    if (update.width() > 0 && update.height() > 0) {
        CViewContainer::drawRect(context ? context : own, update);
    }
    if (own) {
        own->forget();
    }
}

void CFrame::onMouseDown(CDrawContext* context, const CPoint& where, std::int32_t buttons) {
    HandlerScope scope(*this);
    // One gesture at a time: no press starts another inside it.
    if (gesture_) {
        return;
    }
    // Any press drops the focus first; a view that takes the press can set the focus again.
    if (focusView_) {
        setFocusView(nullptr);
    }
    // kButtonsUnknown is resolved only when there is a context.
    if (buttons == kButtonsUnknown && context) {
        buttons = CDrawContext::getMouseButtons();
    }
    if (modalView_) {
        // A press outside the modal view is swallowed and reaches no other view.
        if (modalView_->hitTest(where, buttons)) {
            modalView_->onMouseDown(context, where, buttons);
        }
        return;
    }
    CViewContainer::onMouseDown(context, where, buttons);
}

std::int32_t CFrame::onKeyDown(const CKeyCode& key) {
    HandlerScope scope(*this);
    // -1 means not handled. The key goes to the focus view, then to the modal view, and then Tab
    // moves the focus (backwards with Shift). Under a modal view advanceFocus refuses, so Tab
    // stays unhandled there.
    std::int32_t result = focusView_ ? focusView_->onKeyDown(key) : -1;
    if (result == -1 && modalView_) {
        result = modalView_->onKeyDown(key);
    }
    if (result == -1 && key.virt == kVirtualKeyTab) {
        result = advanceFocus(focusView_, (key.modifier & kKeyModifierShift) != 0) ? 1 : -1;
    }
    return result;
}

std::int32_t CFrame::onKeyUp(const CKeyCode& key) {
    HandlerScope scope(*this);
    std::int32_t result = focusView_ ? focusView_->onKeyUp(key) : -1;
    if (result == -1 && modalView_) {
        result = modalView_->onKeyUp(key);
    }
    return result;
}

bool CFrame::onWheelAxis(CDrawContext* context, const CPoint& where, std::int32_t axis,
                         float distance) {
    HandlerScope scope(*this);
    // Inside a gesture the wheel belongs to no view, and to no host window either.
    if (gesture_) {
        // True, so that the host does not use the wheel either.
        return true;
    }
    CView* target = modalView_ ? modalView_ : getViewAt(where, false);
    if (!target) {
        // False when no view is under the pointer, so the host may use the wheel.
        return false;
    }
    CDrawContext* own = context ? nullptr : createDrawContext();
    const bool result = target->onWheelAxis(context ? context : own, where, axis, distance);
    if (own) {
        own->forget();
    }
    return result;
}

void CFrame::setViewSize(const CRect& size) {
    // Goes through setSize so that the window follows the new size.
    setSize(size.width(), size.height());
}

void CFrame::update(CDrawContext* context) {
    if (!open_ || updatesDisabled_) {
        return;
    }
    // A frame marked dirty itself draws everything at once.
    if (isDirtyFlag()) {
        draw(context);
        return;
    }
    if (!modalView_) {
        for (CView* child : children()) {
            child->update(context);
        }
        return;
    }
    // The modal view stays on top: a view wholly under it waits for it to close, and one only
    // partly under it is drawn before it, which then draws again over the shared part.
    const CRect cover = modalView_->getViewSize();
    for (CView* child : children()) {
        const CRect area = child->getViewSize();
        // A union equal to cover means the child lies wholly under the modal view: with cover
        // (0,0,100,100), a child at (10,10,50,50) waits, while one at (80,80,150,150) is drawn and
        // marks the modal view dirty.
        if (child == modalView_ || !child->isDirty() || area.unitedWith(cover) == cover) {
            continue;
        }
        child->update(context);
        if (area.touches(cover)) {
            modalView_->setDirty(true);
        }
    }
    modalView_->update(context);
}

CView* CFrame::getCurrentView() const {
    return modalView_ ? modalView_ : CViewContainer::getCurrentView();
}

bool CFrame::advanceFocus(CView* oldFocus, bool reverse) {
    if (modalView_) {
        return false;
    }
    // With no old focus given, the move starts from the current focus view.
    if (!oldFocus) {
        oldFocus = focusView_;
    }
    if (!oldFocus) {
        return CViewContainer::advanceFocus(nullptr, reverse);
    }
    if (isChild(oldFocus)) {
        if (CViewContainer::advanceFocus(oldFocus, reverse)) {
            return true;
        }
        // Moving past the last focusable child leaves nothing focused.
        setFocusView(nullptr);
        return false;
    }
    CView* child = oldFocus;
    // Climbs from the focus view, asking each container ancestor in turn to move on from the child
    // it came from, and stops at the first parent that is not a container.
    for (CView* parent = child->getParentView(); parent && parent->isTypeOf("CViewContainer");
         child = parent, parent = parent->getParentView()) {
        // Qualified, so a parent that is the frame itself runs the container's version and not
        // this override again.
        if (static_cast<CViewContainer*>(parent)->CViewContainer::advanceFocus(child, reverse)) {
            return true;
        }
    }
    return false;
}

FrameEditor* CFrame::getEditor() const {
    return editor_;
}

bool CFrame::isTypeOf(const char* className) const {
    return nameIsOneOf(className, {"CFrame", "CViewContainer", "CView"});
}

CDrawContext* CFrame::createDrawContext() {
    return new CDrawContext(this, nullptr, window_.get());
}

void CFrame::handlePaint(platform::Device& device, const CRect& update) {
    HandlerScope scope(*this);
    CDrawContext* context = new CDrawContext(this, &device, window_.get());
    // The update rectangle arrives in device pixels and is turned into the editor rectangle that
    // covers it.
    drawRect(context, zoom_.coveringToEditor(update));
    context->forget();
}

void CFrame::handleButtonDown(CPoint where, const platform::PointerButtons& buttons) {
    HandlerScope scope(*this);
    CDrawContext* context = createDrawContext();
    // The message's own buttons, not the state now: a quick click may be released already.
    onMouseDown(context, zoom_.toEditor(where), buttonMask(buttons, false));
    context->forget();
}

void CFrame::handlePointer(CPoint where, const platform::PointerButtons& held) {
    // Window coordinates need only the zoom; pointerMoved does nothing when no gesture runs.
    pointerMoved(zoom_.toEditor(where), held);
}

void CFrame::pointerMoved(CPoint where, const platform::PointerButtons& held) {
    HandlerScope scope(*this);
    if (!gesture_) {
        return;
    }
    // Keeps the control alive through continueGesture, which may end the gesture and forget it.
    const CReferenceHold hold(gesture_);
    CControl& control = *gesture_;
    CDrawContext* context = createDrawContext();
    control.continueGesture(context, control.frameToLocal(where), buttonMask(held, false));
    context->forget();
}

bool CFrame::handleWheel(CPoint screen, float distance) {
    HandlerScope scope(*this);
    CDrawContext* context = createDrawContext();
    // Wheel positions come in screen coordinates, unlike pointer ones, so they go through
    // screenToFrame.
    const bool used = onWheel(context, screenToFrame(screen), distance);
    context->forget();
    return used;
}

void CFrame::handleDestroyed() {
    // While the window still exists: a registration outliving it could never be revoked.
    dropTarget_.reset();
    // Closed, so that idle and update no longer use the window.
    setOpenFlag(false);
    parentWindow_ = nullptr;
}

bool CFrame::textFieldColors(CColor& text, CColor& background) {
    // Only a text edit has a field over the window; any other focus view has no such colours.
    if (!focusView_ || !focusView_->isTypeOf("CTextEdit")) {
        return false;
    }
    const auto* edit = static_cast<const CTextEdit*>(focusView_);
    text = edit->getFontColor();
    background = edit->getBackColor();
    return true;
}

} // namespace toolkit
