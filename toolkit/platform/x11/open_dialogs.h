// The back end's own windows that wait for the user beside the editor: file choosers, messages
// and pop-up menus, each in a window of its own on the plug-in's connection, fed from the same
// event pump as the editor and answering from there. They belong to the frame window they were
// shown for, or stand alone.
#pragma once

#include "toolkit/platform/x11/connection.h"

#include <memory>

namespace toolkit::platform {
class Window;
}

namespace toolkit::x11 {

// One open dialog: it takes its window's events and takes itself out when it has finished.
class OpenDialog : public EventTarget {
public:
    virtual ~OpenDialog() = default;
    virtual ::Window window() const = 0;
    const platform::Window* owner() const { return owner_; }
    // The owner's window is no longer viewable: the host hid its plug-in window without
    // closing the editor. A dialog that holds the user's input lets go of it here.
    virtual void ownerHidden() {}

protected:
    explicit OpenDialog(const platform::Window* owner) : owner_(owner) {}

private:
    const platform::Window* owner_;
};

// Routes the dialog's window to it and keeps it until it is taken out or its owner goes.
void openDialog(std::unique_ptr<OpenDialog> dialog);
// Takes dialog out of the open ones, for the caller to end; null when it is no longer open.
std::unique_ptr<OpenDialog> takeOutDialog(const OpenDialog* dialog);
// Whether a dialog of owner is open: the owner then takes no new input, as under a modal one.
bool hasOpenDialog(const platform::Window* owner);
// Tells each dialog of owner that owner's window was hidden.
void tellOwnerHidden(const platform::Window* owner);
// Closes the dialogs of owner without answering, as owner goes away. When no frame window is
// left, the dialogs standing alone close too: nothing would pump their events any more.
void closeDialogsOf(const platform::Window* owner);

} // namespace toolkit::x11
