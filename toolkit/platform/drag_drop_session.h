// The platform's drag-and-drop services on the calling thread, held while the object lives.
// Create it on the thread that opens the editor's window, before the frame, and destroy it on
// that thread after the frame: a frame registers its drop target only where the services run.
#pragma once

#include <cstdint>

namespace toolkit::platform {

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
    // The creating thread, in the platform's terms.
    std::uint64_t thread_ = 0;
};

} // namespace toolkit::platform
