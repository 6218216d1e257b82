// The object linking drop target registered with a frame window. The system and a drag source
// may hold it for a while after the registration is revoked; detached, it answers every
// notification with "no effect".
#pragma once

#include "toolkit/platform/drop_target.h"
#include "toolkit/platform/win32/ole.h"

namespace toolkit::win32 {

class OleDropTarget : public IDropTarget {
public:
    // Starts with one reference, the creator's.
    OleDropTarget(HWND window, platform::DropEvents& events);
    OleDropTarget(const OleDropTarget&) = delete;
    OleDropTarget& operator=(const OleDropTarget&) = delete;

    // No notification reaches the events after this.
    void detach() { events_ = nullptr; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** result) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL screen,
                                        DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL screen, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragLeave() override;
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL screen,
                                   DWORD* effect) override;

private:
    virtual ~OleDropTarget() = default;

    // Answers *effect with what notify (events, effects offered) returns, or none once detached.
    // A reference is held meanwhile, here and in DragLeave: the events may revoke the
    // registration and so let go of another one.
    template <typename Notify> HRESULT answer(DWORD* effect, Notify notify);
    CPoint toWindow(POINTL screen) const;

    ULONG references_ = 1;
    HWND window_;
    platform::DropEvents* events_;
};

} // namespace toolkit::win32
