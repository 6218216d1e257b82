/*
 * Shows the plug-in's editor in a host window, in a fixed order: ask for the zoom, read the
 * editor's size, create a window that size, forward later resize requests to it, open the editor
 * into it and idle it while the loop runs. The editor is closed and the resize forwarding cleared
 * before the window is destroyed on return.
 */
#include "host/commands/editor_window.h"

#include "host/commands/command_support.h"
#include "host/hosted_plugin.h"
#include "host/platform/editor_host_window.h"

namespace {

constexpr const char* kWindowTitle = "Tav Amberlow";

} // namespace

bool showEditor(HostedPlugin& plugin, const std::optional<int>& zoom,
                const std::function<bool()>& keepOpen, std::string& error) {
    if (!askEditorSize(plugin, zoom, error)) {
        return false;
    }
    ERect* rect = nullptr;
    // The size is read after askEditorSize, so the rectangle already reflects the zoom asked for.
    if (plugin.dispatch(effEditGetRect, 0, 0, &rect) == 0 || !rect) {
        error = "the plug-in has no editor";
        return false;
    }
    const std::unique_ptr<EditorHostWindow> window = EditorHostWindow::create(
        kWindowTitle, rect->right - rect->left, rect->bottom - rect->top, error);
    if (!window) {
        return false;
    }
    // The window follows the sizes the editor is shown at.
    plugin.onSizeWindow([&window](int width, int height) { return window->resize(width, height); });
    const bool opened =
        plugin.dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(window->handle())) != 0;
    if (opened) {
        window->run([&plugin, &keepOpen] {
            plugin.dispatch(effEditIdle);
            return keepOpen();
        });
        plugin.dispatch(effEditClose);
    }
    // The callback holds a reference to window, so it is cleared before window goes out of scope.
    plugin.onSizeWindow(nullptr);
    if (!opened) {
        error = "the editor did not open";
    }
    return opened;
}
