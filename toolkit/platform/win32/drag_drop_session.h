// Object linking on the calling thread, held while the object lives: drag and drop needs it on
// the thread that registers a window's drop target and until the target is revoked. The editor's
// child window holds one, so the services run on whichever thread opens and closes the editor,
// which need not be the thread that created the effect.
#pragma once

#include <cstdint>

namespace toolkit::win32 {

class DragDropSession {
public:
    DragDropSession();
    // Ends the services only if this object started them and only on the thread that did: ending
    // someone else's, or another thread's, would pull them from under the host.
    ~DragDropSession();
    DragDropSession(const DragDropSession&) = delete;
    DragDropSession& operator=(const DragDropSession&) = delete;

    // Whether the services run on the creating thread.
    bool isActive() const { return active_; }

private:
    bool active_ = false;
    // The creating thread's id.
    std::uint32_t thread_ = 0;
};

} // namespace toolkit::win32
