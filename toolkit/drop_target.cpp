/*
 * Passes the platform's drag and drop calls on to the frame's drag handlers. dragEnter wraps the
 * platform data in a CDragContainer held for the whole drag. dragOver, dragLeave and drop pass
 * that same container along with a fresh draw context, and dragLeave and drop release it. The
 * platform gets a copy effect only when the frame would take or took the drop and the source
 * allows copying.
 */
#include "toolkit/drop_target.h"

#include "toolkit/drag_container.h"
#include "toolkit/draw_context.h"
#include "toolkit/frame.h"

namespace toolkit {

namespace {

platform::DropEffect copyIf(bool condition, std::uint32_t allowed) {
    // When allowed lacks kDropCopy the answer is none, even if the frame would take the drop.
    return condition && (allowed & platform::kDropCopy) ? platform::kDropCopy : platform::kDropNone;
}

} // namespace

CDropTarget::CDropTarget(CFrame& frame) : frame_(frame) {
    if (platform::Window* window = frame.getPlatformWindow()) {
        registration_ = platform::registerDropTarget(*window, *this);
    }
}

CDropTarget::~CDropTarget() {
    registration_.reset();
    endDrag();
}

platform::DropEffect CDropTarget::dragEnter(std::unique_ptr<platform::DragData> data, CPoint where,
                                            std::uint32_t allowed) {
    // Last to go: a host closing the editor from a view's handler deletes the frame, and this
    // target with it, only once nothing here is left to run.
    const CFrame::HandlerScope scope(frame_);
    // A new enter replaces any container left over from an earlier drag that never ended.
    endDrag();
    drag_ = new CDragContainer(std::move(data));
    CDrawContext* context = frame_.createDrawContext();
    frame_.onDragEnter(context, drag_, where);
    context->forget();
    return offer(where, allowed);
}

platform::DropEffect CDropTarget::dragOver(CPoint where, std::uint32_t allowed) {
    const CFrame::HandlerScope scope(frame_);
    // Calls that come without a current drag, as after a drop or a leave, offer nothing.
    if (!drag_) {
        return platform::kDropNone;
    }
    CDrawContext* context = frame_.createDrawContext();
    frame_.onDragMove(context, drag_, where);
    context->forget();
    return offer(where, allowed);
}

void CDropTarget::dragLeave() {
    const CFrame::HandlerScope scope(frame_);
    if (!drag_) {
        return;
    }
    CDrawContext* context = frame_.createDrawContext();
    // No position comes with a leave, so the frame's current location is passed instead.
    frame_.onDragLeave(context, drag_, frame_.getCurrentLocation());
    context->forget();
    endDrag();
}

platform::DropEffect CDropTarget::drop(CPoint where, std::uint32_t allowed) {
    const CFrame::HandlerScope scope(frame_);
    if (!drag_) {
        return platform::kDropNone;
    }
    CDrawContext* context = frame_.createDrawContext();
    const bool taken = frame_.onDrop(context, drag_, where);
    context->forget();
    // The container is released only after the frame has handled the drop.
    endDrag();
    return copyIf(taken, allowed);
}

platform::DropEffect CDropTarget::offer(CPoint where, std::uint32_t allowed) const {
    return copyIf(drag_ && frame_.wouldTakeDrop(drag_, where), allowed);
}

void CDropTarget::endDrag() {
    if (drag_) {
        drag_->forget();
        drag_ = nullptr;
    }
}

} // namespace toolkit
