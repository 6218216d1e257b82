#include "toolkit/platform/headless/headless.h"

#include <utility>

namespace toolkit::headless {

namespace {

struct Menus {
    MenuScript next;
    std::optional<ShownMenu> last;
};

Menus& menus() {
    static Menus state;
    return state;
}

// The id the user gets by choosing the item at path; 0 where a native menu would choose
// nothing.
std::int32_t chosenId(const std::vector<platform::MenuItem>& items,
                      const std::vector<std::size_t>& path) {
    const std::vector<platform::MenuItem>* level = &items;
    for (std::size_t depth = 0; depth < path.size(); ++depth) {
        if (path[depth] >= level->size()) {
            return 0;
        }
        const platform::MenuItem& item = (*level)[path[depth]];
        if (item.state != platform::MenuItem::State::enabled) {
            return 0;
        }
        if (depth + 1 == path.size()) {
            return item.kind == platform::MenuItem::Kind::command ? item.id : 0;
        }
        level = &item.subMenu;
    }
    return 0;
}

} // namespace

void scriptNextMenu(MenuScript script) {
    menus().next = std::move(script);
}

const std::optional<ShownMenu>& lastShownMenu() {
    return menus().last;
}

void forgetShownMenu() {
    menus().last.reset();
}

} // namespace toolkit::headless

namespace toolkit::platform {

std::int32_t showPopupMenu(Window&, const std::vector<MenuItem>& items, CPoint screen,
                           bool rightButton) {
    headless::Menus& state = headless::menus();
    const headless::MenuScript script = std::exchange(state.next, {});
    state.last = headless::ShownMenu{items, screen, rightButton};
    if (script.meanwhile) {
        script.meanwhile();
    }
    return headless::chosenId(items, script.path);
}

} // namespace toolkit::platform
