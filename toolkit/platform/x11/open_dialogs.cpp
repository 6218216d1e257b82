/*
 * Keeps the open dialogs in one function-local list that owns them, and keeps the connection's
 * routing in step with it. A dialog is routed when it enters and forgotten when it leaves. Dialogs
 * are matched by pointer identity throughout.
 */
#include "toolkit/platform/x11/open_dialogs.h"

#include "toolkit/platform/x11/child_window.h"
#include "toolkit/platform/x11/error_trap.h"

#include <algorithm>
#include <list>
#include <vector>

namespace toolkit::x11 {

namespace {

std::list<std::unique_ptr<OpenDialog>>& openDialogs() {
    // A std::list lets closeDialogsOf move entries out by splice while iterating.
    static std::list<std::unique_ptr<OpenDialog>> dialogs;
    return dialogs;
}

} // namespace

void openDialog(std::unique_ptr<OpenDialog> dialog) {
    Connection::get()->route(dialog->window(), *dialog);
    openDialogs().push_back(std::move(dialog));
}

std::unique_ptr<OpenDialog> takeOutDialog(const OpenDialog* dialog) {
    auto& dialogs = openDialogs();
    for (auto it = dialogs.begin(); it != dialogs.end(); ++it) {
        // When dialog is not in the list, null is returned, so taking the same dialog out twice
        // does nothing.
        if (it->get() == dialog) {
            std::unique_ptr<OpenDialog> taken = std::move(*it);
            dialogs.erase(it);
            Connection::get()->forget(taken->window());
            return taken;
        }
    }
    return nullptr;
}

bool hasOpenDialog(const platform::Window* owner) {
    return owner && std::ranges::any_of(openDialogs(), [owner](const auto& dialog) {
               return dialog->owner() == owner;
           });
}

void tellOwnerHidden(const platform::Window* owner) {
    std::vector<const OpenDialog*> told;
    for (const auto& dialog : openDialogs()) {
        if (dialog->owner() == owner) {
            told.push_back(dialog.get());
        }
    }
    // A dialog may finish, and so leave the list, when it is told.
    for (const OpenDialog* dialog : told) {
        // Each dialog is looked up again, since an earlier ownerHidden may already have destroyed
        // it; the saved pointer is only compared until it is found.
        const auto open = std::ranges::find_if(
            openDialogs(), [dialog](const auto& candidate) { return candidate.get() == dialog; });
        if (open != openDialogs().end()) {
            (*open)->ownerHidden();
        }
    }
}

void closeDialogsOf(const platform::Window* owner) {
    // Read before the loop: with no frame window left, dialogs without an owner close as well.
    const bool lastWindow = ChildWindow::all().empty();
    std::list<std::unique_ptr<OpenDialog>> closing;
    auto& dialogs = openDialogs();
    for (auto it = dialogs.begin(); it != dialogs.end();) {
        if ((*it)->owner() == owner || (lastWindow && !(*it)->owner())) {
            Connection::get()->forget((*it)->window());
            // it++ moves on before splice takes the node out.
            closing.splice(closing.end(), dialogs, it++);
        } else {
            ++it;
        }
    }
    if (!closing.empty()) {
        // The closing dialogs are destroyed under an ErrorTrap, after the connection has forgotten
        // their windows.
        ErrorTrap trap(Connection::get()->display());
        closing.clear();
    }
}

} // namespace toolkit::x11
