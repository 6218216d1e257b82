/*
 * Connects a child window to object linking drag and drop. registerDropTarget creates a
 * reference-counted target and registers it. It returns a registration whose destruction detaches
 * the target, revokes the window and drops the creator's reference. Each notification converts the
 * cursor to window coordinates and masks the offered effects. It passes both to the events, whose
 * answer goes back to the system as the effect.
 */
#include "toolkit/platform/win32/ole_drop_target.h"

#include "toolkit/platform/win32/child_window.h"
#include "toolkit/platform/win32/ole_drag_data.h"

#include <memory>

namespace toolkit::win32 {

// Effects pass between the events and the system unconverted, so the toolkit's values must equal
// the system's.
static_assert(platform::kDropNone == DROPEFFECT_NONE && platform::kDropCopy == DROPEFFECT_COPY &&
              platform::kDropMove == DROPEFFECT_MOVE && platform::kDropLink == DROPEFFECT_LINK);

namespace {

// The effects a source offers, without the scrolling flag that is no effect of its own.
std::uint32_t offered(DWORD effect) {
    // For example, copy combined with the scroll flag yields copy alone.
    return effect & (DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK);
}

class OleDropRegistration : public platform::DropRegistration {
public:
    OleDropRegistration(HWND window, OleDropTarget* target) : window_(window), target_(target) {}
    ~OleDropRegistration() override {
        // Detaching first means nothing that arrives during or after revoking reaches the events;
        // the final Release drops the creator's reference, which deletes the target only if no one
        // else still holds it.
        target_->detach();
        RevokeDragDrop(window_);
        target_->Release();
    }
    OleDropRegistration(const OleDropRegistration&) = delete;
    OleDropRegistration& operator=(const OleDropRegistration&) = delete;

private:
    HWND window_;
    OleDropTarget* target_;
};

} // namespace

OleDropTarget::OleDropTarget(HWND window, platform::DropEvents& events)
    : window_(window), events_(&events) {}

HRESULT OleDropTarget::QueryInterface(REFIID id, void** result) {
    if (!result) {
        return E_POINTER;
    }
    // One object pointer serves both interfaces, and the reference added here belongs to the
    // caller.
    if (IsEqualIID(id, __uuidof(IUnknown)) || IsEqualIID(id, __uuidof(IDropTarget))) {
        *result = static_cast<IDropTarget*>(this);
        AddRef();
        return S_OK;
    }
    *result = nullptr;
    return E_NOINTERFACE;
}

ULONG OleDropTarget::AddRef() {
    return ++references_;
}

ULONG OleDropTarget::Release() {
    const ULONG left = --references_;
    if (left == 0) {
        // The destructor is private, so this is the only way the target is destroyed.
        delete this;
    }
    return left;
}

template <typename Notify> HRESULT OleDropTarget::answer(DWORD* effect, Notify notify) {
    if (!effect) {
        return E_INVALIDARG;
    }
    const std::uint32_t allowed = offered(*effect);
    AddRef();
    *effect = events_ ? DWORD{notify(*events_, allowed)} : DWORD{DROPEFFECT_NONE};
    Release();
    return S_OK;
}

HRESULT OleDropTarget::DragEnter(IDataObject* data, DWORD, POINTL screen, DWORD* effect) {
    return answer(effect, [&](platform::DropEvents& events, std::uint32_t allowed) {
        // A null data object answers no effect without reaching the events; otherwise the events
        // receive owned drag data that references it.
        return data ? events.dragEnter(std::make_unique<OleDragData>(data), toWindow(screen),
                                       allowed)
                    : platform::kDropNone;
    });
}

HRESULT OleDropTarget::DragOver(DWORD, POINTL screen, DWORD* effect) {
    return answer(effect, [&](platform::DropEvents& events, std::uint32_t allowed) {
        return events.dragOver(toWindow(screen), allowed);
    });
}

HRESULT OleDropTarget::DragLeave() {
    AddRef();
    if (events_) {
        events_->dragLeave();
    }
    Release();
    return S_OK;
}

// The data object is ignored here: the events get only the position and the offered effects.
HRESULT OleDropTarget::Drop(IDataObject*, DWORD, POINTL screen, DWORD* effect) {
    return answer(effect, [&](platform::DropEvents& events, std::uint32_t allowed) {
        return events.drop(toWindow(screen), allowed);
    });
}

CPoint OleDropTarget::toWindow(POINTL screen) const {
    POINT p{screen.x, screen.y};
    ScreenToClient(window_, &p);
    return CPoint(p.x, p.y);
}

} // namespace toolkit::win32

namespace toolkit::platform {

std::unique_ptr<DropRegistration> registerDropTarget(Window& window, DropEvents& events) {
    HWND handle = static_cast<win32::Win32ChildWindow&>(window).handle();
    auto* target = new win32::OleDropTarget(handle, events);
    // A null handle is also refused here, and releasing the only reference deletes the target.
    if (!handle || FAILED(RegisterDragDrop(handle, target))) {
        target->Release();
        return nullptr;
    }
    // The registration takes over the creator's reference.
    return std::make_unique<win32::OleDropRegistration>(handle, target);
}

} // namespace toolkit::platform
