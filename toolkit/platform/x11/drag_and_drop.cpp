#include "toolkit/platform/drop_target.h"

namespace toolkit::platform {

// Drops from other applications (XDND) are not taken on X11 yet; the editor works without them.
std::unique_ptr<DropRegistration> registerDropTarget(Window&, DropEvents&) {
    return nullptr;
}

} // namespace toolkit::platform
