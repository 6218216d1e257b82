/*
 * Turns a preset bar request into the platform's file dialog, owned by the editor's window and
 * drawn at its zoom while a frame is open, and shows file errors in a message with no owner window
 * at that zoom.
 */
#include "editor/system_file_dialogs.h"

#include "editor/aeff_gui_editor.h"
#include "presets/file_status.h"
#include "toolkit/frame.h"
#include "toolkit/platform/file_dialog.h"

#include <utility>

void SystemFileDialogs::chooseFile(FileDialogKind kind, const std::filesystem::path& directory,
                                   const std::filesystem::path& fileName, FileChoice answer) {
    const FileDialogSettings& settings = fileDialogSettings(kind);
    toolkit::platform::FileDialogRequest request;
    request.title = settings.title;
    // The kind's own filter sits at index 1, after the all-files one, so initialFilter = 1 has the
    // dialog open on it.
    request.filters = {{kAllFilesFilterName, kAllFilesFilterPattern},
                       {settings.filterName, settings.filterPattern}};
    request.initialFilter = 1;
    request.defaultExtension = settings.defaultExtension;
    request.saving = settings.saving;
    request.directory = directory;
    request.fileName = fileName;
    toolkit::CFrame* frame = editor_.getFrame();
    if (frame) {
        request.zoom = frame->getZoom();
    }
    // Without a frame the dialog has no owner window and keeps the default zoom.
    toolkit::platform::showFileDialog(frame ? frame->getPlatformWindow() : nullptr, request,
                                      std::move(answer));
}

void SystemFileDialogs::showError(std::string_view message) {
    const toolkit::CFrame* frame = editor_.getFrame();
    toolkit::platform::showErrorMessage(nullptr, kFileErrorCaption, message,
                                        frame ? frame->getZoom() : toolkit::Zoom());
}
