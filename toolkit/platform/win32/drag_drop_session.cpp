#include "toolkit/platform/win32/drag_drop_session.h"

#include "toolkit/platform/win32/ole.h"

namespace toolkit::win32 {

// A second initialisation on the same thread succeeds too (S_FALSE) and is counted: it is ended
// like the first. One in another threading mode fails and must not be ended.
DragDropSession::DragDropSession()
    : active_(SUCCEEDED(OleInitialize(nullptr))), thread_(GetCurrentThreadId()) {}

DragDropSession::~DragDropSession() {
    if (active_ && thread_ == GetCurrentThreadId()) {
        OleUninitialize();
    }
}

} // namespace toolkit::win32
