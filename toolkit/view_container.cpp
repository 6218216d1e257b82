/*
 * A view that holds child views in a vector. Children are drawn in order, so later ones lie on
 * top, and mouse, key, wheel and drag input reaches them last-first. Each child holds one
 * container reference from addView until removeView. Drawing goes either through an offscreen
 * context sized to the container, which is then copied out, or straight into the caller's context
 * shifted to the container's top-left; either way children draw in container-local coordinates.
 * currentDragView_ carries the child under a drag across the enter, move, leave and drop calls,
 * and the update mode chooses between a full redraw and repainting only dirty children.
 */
#include "toolkit/view_container.h"

#include "toolkit/bitmap.h"
#include "toolkit/context_shift.h"
#include "toolkit/frame.h"
#include "toolkit/messages.h"
#include "toolkit/offscreen_context.h"

#include <algorithm>
#include <optional>

namespace toolkit {

// A new container starts dirty so that its first update draws it.
CViewContainer::CViewContainer(const CRect& size) : CView(size) {
    setDirty(true);
}

// removeAll(true) drops both the container's reference and the creator's reference to each child.
CViewContainer::~CViewContainer() {
    removeAll(true);
    releaseOffscreen();
}

void CViewContainer::addViewWithArea(CView* view, const CRect& mouseArea, bool mouseEnabled) {
    if (!view) {
        return;
    }
    view->setMouseEnabled(mouseEnabled);
    view->setMouseArea(mouseArea);
    addView(view);
}

void CViewContainer::addView(CView* view) {
    if (!view) {
        return;
    }
    // This reference belongs to the container and is given back in removeView. Adding the same
    // view twice stores it twice and takes two references.
    view->remember();
    // The parents are set before onAttached, so a child container's ensureOffscreen already sees
    // the frame.
    view->setParents(getFrame(), this);
    children_.push_back(view);
    view->onAttached(this);
    view->setDirty(true);
}

// withForget also drops a second reference, the creator's. Example: a fresh view added once has
// count 2, and removeView(view, true) takes it to 0 and deletes it. Answers false for a view that
// is not a direct child.
bool CViewContainer::removeView(CView* view, bool withForget) {
    const auto found = std::find(children_.begin(), children_.end(), view);
    if (found == children_.end()) {
        return false;
    }
    // The frame must not keep a focus or modal view that may be freed below.
    if (getFrame()) {
        getFrame()->viewRemoving(view);
    }
    if (currentDragView_ == view) {
        currentDragView_ = nullptr;
    }
    children_.erase(found);
    // The view is erased before onRemoved, so it is no longer found among the children while it is
    // told.
    view->onRemoved(this);
    // A view that outlives its removal must not keep pointing at a frame that may go first.
    view->setParents(nullptr, nullptr);
    if (withForget) {
        view->forget();
    }
    view->forget();
    return true;
}

void CViewContainer::removeAll(bool withForget) {
    // Each call removes the front entry, so the loop ends.
    while (!children_.empty()) {
        removeView(children_.front(), withForget);
    }
}

bool CViewContainer::isChild(const CView* view) const {
    return std::find(children_.begin(), children_.end(), view) != children_.end();
}

std::int32_t CViewContainer::getViewCount() const {
    return static_cast<std::int32_t>(children_.size());
}

// An index outside 0 to count minus 1 gives null.
CView* CViewContainer::getView(std::int32_t index) const {
    return index >= 0 && index < getViewCount() ? children_[static_cast<std::size_t>(index)]
                                                : nullptr;
}

void CViewContainer::setBackgroundColor(CColor color) {
    backgroundColor_ = color;
    setDirty(true);
}

CColor CViewContainer::getBackgroundColor() const {
    return backgroundColor_;
}

void CViewContainer::setBackgroundOffset(CPoint offset) {
    backgroundOffset_ = offset;
}

CPoint CViewContainer::getBackgroundOffset() const {
    return backgroundOffset_;
}

void CViewContainer::setMode(std::int32_t mode) {
    mode_ = mode;
}

std::int32_t CViewContainer::getMode() const {
    return mode_;
}

// Turning the offscreen off frees it at once. Turning it on creates it only at the next
// ensureOffscreen, which runs on attach, on draw or after a resize.
void CViewContainer::useOffscreen(bool use) {
    drawInOffscreen_ = use;
    if (!use) {
        releaseOffscreen();
    }
}

void CViewContainer::ensureOffscreen() {
    if (drawInOffscreen_ && !offscreen_) {
        // Sized to the container's current width and height. The reference new gives is released
        // by releaseOffscreen.
        offscreen_ = new COffscreenContext(getFrame(), size_.width(), size_.height(), kColorBlack);
    }
}

void CViewContainer::releaseOffscreen() {
    if (offscreen_) {
        offscreen_->forget();
        offscreen_ = nullptr;
    }
}

CDrawContext* CViewContainer::drawTarget(CDrawContext* context) {
    ensureOffscreen();
    // The offscreen is drawn in local coordinates from (0,0).
    return drawInOffscreen_ ? offscreen_ : context;
}

void CViewContainer::drawBackground(CDrawContext* target, const CRect& rect) {
    CBitmap* background = getBackground();
    if (background) {
        // The bitmap is drawn whole, from backgroundOffset_, whatever rect is; only clipping
        // limits it.
        const CRect whole(0, 0, background->getWidth(), background->getHeight());
        if (getTransparency()) {
            background->drawTransparent(target, whole, backgroundOffset_);
        } else {
            background->draw(target, whole, backgroundOffset_);
        }
    } else if (!getTransparency()) {
        target->setFillColor(backgroundColor_);
        target->fillRect(rect);
    }
}

void CViewContainer::drawBackgroundRect(CDrawContext* context, const CRect& rect) {
    if (getBackground()) {
        const CRect previousClip = context->getClipRect();
        // Because the bitmap ignores rect, the clip is narrowed to rect within the current clip
        // and then restored. A colour fill covers only rect and needs no clip.
        context->setClipRect(rect.clippedTo(previousClip));
        drawBackground(context, rect);
        context->setClipRect(previousClip);
    } else {
        drawBackground(context, rect);
    }
}

void CViewContainer::draw(CDrawContext* context) {
    // Cleared first: whatever is marked dirty while the children draw stays marked.
    setDirty(false);
    CDrawContext* target = drawTarget(context);
    {
        // When drawing straight into the context, the shift moves it to the container's top-left.
        // It ends at the closing brace, before any copy.
        std::optional<ContextShift> entered;
        if (target == context) {
            entered.emplace(context, size_.topLeft());
        }
        drawBackground(target, CRect(0, 0, size_.width(), size_.height()));
        for (CView* child : children_) {
            child->draw(target);
        }
    }
    if (target != context) {
        // The whole offscreen goes to the container's rectangle in the caller's context.
        offscreen_->copyTo(context, size_);
    }
}

void CViewContainer::drawRect(CDrawContext* context, const CRect& update) {
    CDrawContext* target = drawTarget(context);
    const CRect clipped = update.clippedTo(size_);
    // update arrives in the parent's coordinates. Example: size_ (10,20,110,70) with update
    // (0,0,50,50) gives clipped (10,20,50,50) and local (0,0,40,30).
    const CRect local = CRect(clipped).offset(-size_.left, -size_.top);
    // Only an update that covers the whole container clears the container's own flag.
    if (local == CRect(0, 0, size_.width(), size_.height())) {
        setDirty(false);
    }
    {
        std::optional<ContextShift> entered;
        if (target == context) {
            entered.emplace(context, size_.topLeft());
        }
        drawBackgroundRect(target, local);
        for (CView* child : children_) {
            // overlaps counts touching as overlapping, so children that share only an edge with
            // local also draw.
            if (!child->overlaps(local)) {
                continue;
            }
            const CRect before = child->getViewSize();
            const bool wasDirty = child->isDirty();
            child->drawRect(target, local);
            // Only the update area reaches the screen: a dirty child reaching beyond it, or
            // one that moved while it was drawn, still owes the rest of its redraw.
            const CRect after = child->getViewSize();
            // Example: a dirty child at (30,0,60,20) with local (0,0,40,30) clips to (30,0,40,20),
            // which differs from after, so the child stays dirty.
            if (wasDirty && (after != before || after.clippedTo(local) != after)) {
                child->setDirty(true);
            }
        }
    }
    if (target != context) {
        // Only the piece at local's top-left is copied, to clipped in the caller's context.
        offscreen_->copyTo(context, clipped, local.topLeft());
    }
}

CPoint CViewContainer::toLocal(const CPoint& where) const {
    // Maps a point from the parent's coordinates into this container's coordinates.
    return CPoint(where).offset(-size_.left, -size_.top);
}

CView* CViewContainer::findChildAt(CPoint local) const {
    // Searches last-added first, so the topmost child wins. It tests the mouse area, not the view
    // size, and ignores whether the mouse is enabled.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        if ((*it)->getMouseArea().pointInside(local)) {
            return *it;
        }
    }
    return nullptr;
}

// where is in the parent's coordinates. A deep search goes into child containers and returns the
// container itself when nothing inside it is hit.
CView* CViewContainer::getViewAt(const CPoint& where, bool deep) const {
    if (!getFrame()) {
        return nullptr;
    }
    const CPoint local = toLocal(where);
    CView* view = findChildAt(local);
    if (deep && view && view->isTypeOf("CViewContainer")) {
        CView* inner = static_cast<CViewContainer*>(view)->getViewAt(local, true);
        return inner ? inner : view;
    }
    return view;
}

CView* CViewContainer::getCurrentView() const {
    if (!getFrame()) {
        return nullptr;
    }
    // The frame's current location is mapped down the parent chain into this container's
    // coordinates.
    return findChildAt(frameToLocal(getFrame()->getCurrentLocation()));
}

void CViewContainer::onMouseDown(CDrawContext* context, const CPoint& where, std::int32_t buttons) {
    const CPoint local = toLocal(where);
    // Buttons are looked up only when the caller did not give them and a context exists.
    if (buttons == kButtonsUnknown && context) {
        buttons = CDrawContext::getMouseButtons();
    }
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        CView* child = *it;
        // The topmost enabled child whose hitTest accepts the point gets the click, in local
        // coordinates, and no other child sees it. A click that misses every child is ignored.
        if (child->isMouseEnabled() && child->hitTest(local, buttons)) {
            child->onMouseDown(context, local, buttons);
            return;
        }
    }
}

std::int32_t CViewContainer::offerKey(std::int32_t (CView::*handler)(const CKeyCode&),
                                      const CKeyCode& key) {
    // Children are asked topmost first, whether or not they have focus, and the first answer other
    // than -1 ends the search.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        const std::int32_t result = ((*it)->*handler)(key);
        if (result != -1) {
            return result;
        }
    }
    return -1;
}

std::int32_t CViewContainer::onKeyDown(const CKeyCode& key) {
    return offerKey(&CView::onKeyDown, key);
}

std::int32_t CViewContainer::onKeyUp(const CKeyCode& key) {
    return offerKey(&CView::onKeyUp, key);
}

bool CViewContainer::advanceFocus(CView* oldFocus, bool reverse) {
    std::vector<CView*> order = children_;
    if (reverse) {
        std::reverse(order.begin(), order.end());
    }
    // An oldFocus that is not a direct child leaves it at the end, so nothing is found at this
    // level.
    auto it = order.begin();
    if (oldFocus) {
        it = std::find(order.begin(), order.end(), oldFocus);
        if (it != order.end()) {
            ++it;
        }
    }
    for (; it != order.end(); ++it) {
        CView* child = *it;
        // A view that wants focus is chosen before its own children are searched. Child containers
        // are searched from their start. The answer is true even without a frame to set the focus
        // on.
        if (child->wantsFocus()) {
            if (getFrame()) {
                getFrame()->setFocusView(child);
            }
            return true;
        }
        if (child->isTypeOf("CViewContainer") &&
            static_cast<CViewContainer*>(child)->advanceFocus(nullptr, reverse)) {
            return true;
        }
    }
    return false;
}

bool CViewContainer::onWheel(CDrawContext* context, const CPoint& where, float distance) {
    return onWheelAxis(context, where, 1, distance);
}

bool CViewContainer::onWheelAxis(CDrawContext* context, const CPoint& where, std::int32_t axis,
                                 float distance) {
    // The search is not deep, because a child container routes the event further through its own
    // onWheelAxis.
    CView* view = getViewAt(where, false);
    if (!view) {
        return false;
    }
    const ContextShift entered(context, size_.topLeft());
    return view->onWheelAxis(context, toLocal(where), axis, distance);
}

void CViewContainer::onDragEnter(CDrawContext* context, CDragContainer* drag, const CPoint& where) {
    const ContextShift entered(context, size_.topLeft());
    const CPoint local = toLocal(where);
    if (currentDragView_) {
        currentDragView_->onDragLeave(context, drag, local);
    }
    // The previous drag view is left before the view under the point is entered, even when both
    // are the same view.
    currentDragView_ = getViewAt(where);
    if (currentDragView_) {
        currentDragView_->onDragEnter(context, drag, local);
    }
}

// Answers true only when the view changes, after the old view has been told it was left. The
// caller then enters the new view, which may be null.
bool CViewContainer::switchDragView(CView* view, CDrawContext* context, CDragContainer* drag,
                                    const CPoint& local) {
    if (view == currentDragView_) {
        return false;
    }
    if (currentDragView_) {
        currentDragView_->onDragLeave(context, drag, local);
    }
    currentDragView_ = view;
    return true;
}

void CViewContainer::onDragMove(CDrawContext* context, CDragContainer* drag, const CPoint& where) {
    const ContextShift entered(context, size_.topLeft());
    const CPoint local = toLocal(where);
    // A switch enters the new view, while staying on the same view sends a move.
    if (switchDragView(getViewAt(where), context, drag, local)) {
        if (currentDragView_) {
            currentDragView_->onDragEnter(context, drag, local);
        }
    } else if (currentDragView_) {
        currentDragView_->onDragMove(context, drag, local);
    }
}

void CViewContainer::onDragLeave(CDrawContext* context, CDragContainer* drag, const CPoint& where) {
    const ContextShift entered(context, size_.topLeft());
    if (currentDragView_) {
        currentDragView_->onDragLeave(context, drag, toLocal(where));
    }
    currentDragView_ = nullptr;
}

bool CViewContainer::onDrop(CDrawContext* context, CDragContainer* drag, const CPoint& where) {
    if (!getFrame()) {
        return false;
    }
    const ContextShift entered(context, size_.topLeft());
    const CPoint local = toLocal(where);
    // The drop may land on a different child than the last one entered. In that case the old one
    // is left first and the new one gets the drop without an enter.
    switchDragView(getViewAt(where), context, drag, local);
    bool result = false;
    if (CView* view = currentDragView_) {
        // The hold keeps the view alive even if the drop removes it and gives back the last of its
        // other references.
        const CReferenceHold hold(view);
        result = view->onDrop(context, drag, local);
        // Unless the drop had the host close the editor, which takes the views with it.
        if (view->getFrame()) {
            view->onDragLeave(context, drag, local);
        }
    }
    // Cleared in every case, so the next drag starts with no view.
    currentDragView_ = nullptr;
    return result;
}

bool CViewContainer::wouldTakeDrop(CDragContainer* drag, const CPoint& where) {
    CView* view = getViewAt(where);
    return view && view->wouldTakeDrop(drag, toLocal(where));
}

void CViewContainer::loseFocus(CDrawContext* context) {
    for (CView* child : children_) {
        child->loseFocus(context);
    }
}

void CViewContainer::takeFocus(CDrawContext* context) {
    for (CView* child : children_) {
        child->takeFocus(context);
    }
}

// Dirty when the container's own flag is set, or when a dirty child shows at least one pixel
// inside the container. Example: in a 100x50 container, a dirty child at (120,0,140,10) does not
// count.
bool CViewContainer::isDirty() const {
    if (isDirtyFlag()) {
        return true;
    }
    const CRect inside(0, 0, size_.width(), size_.height());
    return std::any_of(children_.begin(), children_.end(), [&](const CView* child) {
        const CRect visible = child->getViewSize().clippedTo(inside);
        return child->isDirty() && visible.width() > 0 && visible.height() > 0;
    });
}

void CViewContainer::setViewSize(const CRect& size) {
    CView::setViewSize(size);
    // The offscreen is rebuilt at the new size only if one already existed.
    if (offscreen_) {
        releaseOffscreen();
        ensureOffscreen();
    }
}

bool CViewContainer::onRemoved(CView*) {
    // A detached container frees its offscreen, and attaching it again creates a new one.
    releaseOffscreen();
    return true;
}

bool CViewContainer::onAttached(CView*) {
    ensureOffscreen();
    return true;
}

CPoint CViewContainer::frameToLocal(CPoint point) const {
    // Each container in the chain subtracts its own top-left on the way up, turning a frame point
    // into this container's coordinates.
    return CView::frameToLocal(point.offset(-size_.left, -size_.top));
}

CPoint CViewContainer::localToFrame(CPoint point) const {
    return CView::localToFrame(point.offset(size_.left, size_.top));
}

std::int32_t CViewContainer::notify(CView* sender, const char* message) {
    // The message pointers are compared, not the text, so only the kMsgCheckIfViewContainer object
    // itself matches.
    if (message == kMsgCheckIfViewContainer) {
        return 1;
    }
    return CView::notify(sender, message);
}

// rect is in local coordinates and is moved into the parent's. A transparent container passes the
// redraw upward so that what lies behind it is drawn too. An opaque one redraws itself with the
// context shifted to its parent's frame position.
void CViewContainer::redrawRect(CDrawContext* context, const CRect& rect) {
    const CRect moved = CRect(rect).offset(size_.left, size_.top);
    if (getTransparency()) {
        CView::redrawRect(context, moved);
        return;
    }
    std::optional<ContextShift> entered;
    if (getParentView()) {
        entered.emplace(context, getParentView()->localToFrame(CPoint()));
    }
    drawRect(context, moved);
}

bool CViewContainer::isTypeOf(const char* className) const {
    return nameIsOneOf(className, {"CViewContainer", "CView"});
}

void CViewContainer::update(CDrawContext* context) {
    // In normal mode the whole container redraws when it, or any visible child, is dirty.
    if (mode_ == kNormalUpdate) {
        if (isDirty()) {
            draw(context);
        }
        return;
    }
    // Modes other than the two named ones draw nothing.
    if (mode_ != kOnlyDirtyUpdate) {
        return;
    }
    if (isDirtyFlag()) {
        draw(context);
        return;
    }
    if (offscreen_) {
        // Read before the children update, because their updates clear the flags this depends on.
        const bool wasDirty = isDirty();
        for (CView* child : children_) {
            child->update(offscreen_);
        }
        if (wasDirty) {
            offscreen_->copyTo(context, size_);
            setDirty(false);
        }
        return;
    }
    {
        const ContextShift entered(context, size_.topLeft());
        for (CView* child : children_) {
            if (!child->isDirty()) {
                continue;
            }
            // The background under the child is repainted first, so a transparent child does not
            // draw over its old image.
            drawBackgroundRect(context, child->getViewSize());
            auto* inner =
                child->isTypeOf("CViewContainer") ? static_cast<CViewContainer*>(child) : nullptr;
            // A child container is switched to normal mode for this one call, so it redraws whole
            // over the fresh background, and its mode is then restored.
            const std::int32_t innerMode = inner ? inner->getMode() : kNormalUpdate;
            if (inner) {
                inner->setMode(kNormalUpdate);
            }
            child->update(context);
            if (inner) {
                inner->setMode(innerMode);
            }
        }
    }
    // Cleared even when no child was dirty.
    setDirty(false);
}

} // namespace toolkit
