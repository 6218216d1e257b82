#include "toolkit/platform/popup_menu.h"

namespace toolkit::platform {

std::int32_t showPopupMenu(Window&, const std::vector<MenuItem>&, CPoint, bool) {
    return 0;
}

} // namespace toolkit::platform
