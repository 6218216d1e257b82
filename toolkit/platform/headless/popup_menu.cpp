/*
 * Scripts pop-up menus from one static state. Each pop-up takes the current script, leaving an
 * empty one, records the menu shown and works out the chosen id from the script's path. It then
 * answers at once after running meanwhile, or, when the script answers later, stores the answer
 * and choice for answerOpenMenu; forgetShownMenu drops the stored answer without calling it.
 */
#include "toolkit/platform/headless/headless.h"

#include <utility>

namespace toolkit::headless {

namespace {

struct Menus {
    MenuScript next;
    std::optional<ShownMenu> last;
    // The menu left open, with the choice its script makes.
    platform::MenuAnswer openAnswer;
    std::int32_t openChoice = 0;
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

bool answerOpenMenu() {
    // Exchanging clears the stored answer, so an open menu is answered only once.
    platform::MenuAnswer answer = std::exchange(menus().openAnswer, {});
    if (!answer) {
        return false;
    }
    answer(menus().openChoice);
    return true;
}

void forgetShownMenu() {
    menus().last.reset();
    menus().openAnswer = {};
}

} // namespace toolkit::headless

namespace toolkit::platform {

void showPopupMenu(Window&, const std::vector<MenuItem>& items, CPoint screen, bool rightButton,
                   Zoom zoom, MenuAnswer answer) {
    headless::Menus& state = headless::menus();
    headless::MenuScript script = std::exchange(state.next, {});
    // Recorded first, so lastShownMenu is available to meanwhile and to a later answerOpenMenu.
    state.last = headless::ShownMenu{items, screen, rightButton, zoom};
    const std::int32_t chosen = headless::chosenId(items, script.path);
    // Stored for answerOpenMenu; meanwhile does not run on this path.
    if (script.answersLater) {
        state.openAnswer = std::move(answer);
        state.openChoice = chosen;
        return;
    }
    if (script.meanwhile) {
        script.meanwhile();
    }
    answer(chosen);
}

} // namespace toolkit::platform
