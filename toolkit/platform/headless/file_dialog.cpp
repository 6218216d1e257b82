/*
 * Scripts file dialogs and records them and error messages in one static state. Each file dialog
 * takes the current script, leaving an empty one for the next, records what it showed, runs the
 * script's meanwhile callback and then answers at once. Error messages are appended in order until
 * forgetShownDialogs clears them together with the last dialog.
 */
#include "toolkit/platform/headless/headless.h"

#include <utility>

namespace toolkit::headless {

namespace {

struct Dialogs {
    FileDialogScript next;
    std::optional<ShownFileDialog> lastDialog;
    std::vector<ShownMessage> messages;
};

Dialogs& dialogs() {
    static Dialogs state;
    return state;
}

} // namespace

void scriptNextFileDialog(FileDialogScript script) {
    dialogs().next = std::move(script);
}

const std::optional<ShownFileDialog>& lastFileDialog() {
    return dialogs().lastDialog;
}

const std::vector<ShownMessage>& shownMessages() {
    return dialogs().messages;
}

void forgetShownDialogs() {
    dialogs().lastDialog.reset();
    dialogs().messages.clear();
}

} // namespace toolkit::headless

namespace toolkit::platform {

void showFileDialog(Window* owner, const FileDialogRequest& request, FileDialogAnswer answer) {
    headless::Dialogs& state = headless::dialogs();
    // Exchanging leaves an empty script behind, so an unscripted next dialog answers an empty
    // optional, which is a cancel.
    headless::FileDialogScript script = std::exchange(state.next, {});
    headless::ShownFileDialog shown{owner,
                                    std::string(request.title),
                                    {},
                                    request.initialFilter,
                                    std::string(request.defaultExtension),
                                    request.saving,
                                    request.directory,
                                    request.fileName,
                                    request.zoom};
    for (const FileFilter& filter : request.filters) {
        shown.filters.emplace_back(filter.name, filter.pattern);
    }
    // Recorded before meanwhile runs, so the callback can already inspect lastFileDialog.
    state.lastDialog = std::move(shown);
    if (script.meanwhile) {
        script.meanwhile();
    }
    // The answer comes before showFileDialog returns.
    answer(script.answer);
}

void showErrorMessage(Window* owner, std::string_view caption, std::string_view message,
                      Zoom zoom) {
    headless::dialogs().messages.push_back(
        {owner, std::string(caption), std::string(message), zoom});
}

} // namespace toolkit::platform
