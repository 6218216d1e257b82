// The back end's own dialogs that are open: file choosers and messages, each in a window of its
// own on the plug-in's connection, fed from the same event pump as the editor and answering
// from there. They belong to the frame window they were shown for, or stand alone.
#pragma once

namespace toolkit::platform {
class Window;
}

namespace toolkit::x11 {

// Closes the dialogs of owner without answering, as owner goes away. When no frame window is
// left, the dialogs standing alone close too: nothing would pump their events any more.
void closeDialogsOf(const platform::Window* owner);

} // namespace toolkit::x11
