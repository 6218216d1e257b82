#include "toolkit/platform/file_dialog.h"

#include "toolkit/platform/x11/child_window.h"
#include "toolkit/platform/x11/error_trap.h"
#include "toolkit/platform/x11/file_chooser.h"
#include "toolkit/platform/x11/message_view.h"
#include "toolkit/platform/x11/open_dialogs.h"

#include <memory>
#include <utility>

namespace toolkit::x11 {

namespace {

class OpenChooser : public OpenDialog {
public:
    OpenChooser(Display* display, const platform::Window* owner, ::Window ownerWindow,
                const platform::FileDialogRequest& request, platform::FileDialogAnswer answer)
        : OpenDialog(owner), chooser_(display, ownerWindow, request), answer_(std::move(answer)) {}

    ::Window window() const override { return chooser_.window(); }

    void handleEvent(const XEvent& event) override {
        chooser_.handleEvent(event);
        if (!chooser_.finished()) {
            return;
        }
        // The answer may open another dialog or close the owner: the chooser is gone first.
        const std::optional<std::filesystem::path> chosen = chooser_.chosen();
        platform::FileDialogAnswer answer = std::move(answer_);
        takeOutDialog(this).reset();
        answer(chosen);
    }

private:
    FileChooser chooser_;
    platform::FileDialogAnswer answer_;
};

class OpenMessage : public OpenDialog {
public:
    OpenMessage(Display* display, const platform::Window* owner, ::Window ownerWindow,
                std::string_view caption, std::string_view message, Zoom zoom)
        : OpenDialog(owner), view_(display, ownerWindow, caption, message, zoom) {}

    ::Window window() const override { return view_.window(); }

    void handleEvent(const XEvent& event) override {
        view_.handleEvent(event);
        if (view_.finished()) {
            takeOutDialog(this).reset();
        }
    }

private:
    MessageView view_;
};

// The owner's X window, None for a dialog standing alone or an owner already destroyed.
::Window ownerWindow(platform::Window* owner) {
    auto* child = static_cast<ChildWindow*>(owner);
    return child && child->events() ? child->id() : None;
}

} // namespace

} // namespace toolkit::x11

namespace toolkit::platform {

void showFileDialog(Window* owner, const FileDialogRequest& request, FileDialogAnswer answer) {
    x11::Connection* connection = x11::Connection::get();
    if (!connection || x11::hasOpenDialog(owner)) {
        answer(std::nullopt);
        return;
    }
    x11::ErrorTrap trap(connection->display());
    x11::openDialog(std::make_unique<x11::OpenChooser>(
        connection->display(), owner, x11::ownerWindow(owner), request, std::move(answer)));
}

// The message stays open while the editor goes on, as the file chooser does: waiting for it
// inside the host's idle call would hold up the host's whole user interface.
void showErrorMessage(Window* owner, std::string_view caption, std::string_view message,
                      Zoom zoom) {
    x11::Connection* connection = x11::Connection::get();
    if (!connection) {
        return;
    }
    x11::ErrorTrap trap(connection->display());
    x11::openDialog(std::make_unique<x11::OpenMessage>(
        connection->display(), owner, x11::ownerWindow(owner), caption, message, zoom));
}

} // namespace toolkit::platform
