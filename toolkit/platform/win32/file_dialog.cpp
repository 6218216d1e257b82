#include "toolkit/platform/file_dialog.h"

#include "toolkit/platform/win32/child_window.h"
#include "toolkit/platform/win32/windows1252.h"

#include <commdlg.h>

#include <string>

namespace toolkit::platform {

namespace {

HWND handleOf(Window* window) {
    return window ? static_cast<win32::Win32ChildWindow*>(window)->handle() : nullptr;
}

// Name and pattern of each filter, each ended by a zero, the list ended by one more.
std::wstring filterList(const std::vector<FileFilter>& filters) {
    std::wstring list;
    for (const FileFilter& filter : filters) {
        list += win32::windows1252ToWide(filter.name);
        list += L'\0';
        list += win32::windows1252ToWide(filter.pattern);
        list += L'\0';
    }
    list += L'\0';
    return list;
}

// Long enough for any path the dialog can return on a system that has long paths enabled.
constexpr std::size_t kPathCapacity = 32768;

} // namespace

void showFileDialog(Window* owner, const FileDialogRequest& request, FileDialogAnswer answer) {
    const std::wstring title = win32::windows1252ToWide(request.title);
    const std::wstring filters = filterList(request.filters);
    const std::wstring extension = win32::windows1252ToWide(request.defaultExtension);
    const std::wstring directory = request.directory.wstring();
    std::wstring file = request.fileName.wstring();
    file.resize(kPathCapacity, L'\0');

    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = handleOf(owner);
    dialog.lpstrFilter = filters.c_str();
    dialog.nFilterIndex = static_cast<DWORD>(request.initialFilter + 1);
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrInitialDir = directory.empty() ? nullptr : directory.c_str();
    dialog.lpstrTitle = title.c_str();
    dialog.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
    // The dialog would otherwise make the chosen folder the process's working directory, which
    // belongs to the host.
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST |
                   (request.saving ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
    const BOOL chosen = request.saving ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog);
    if (!chosen) {
        answer(std::nullopt);
        return;
    }
    file.resize(file.find(L'\0'));
    answer(std::filesystem::path(file));
}

void showErrorMessage(Window* owner, std::string_view caption, std::string_view message) {
    MessageBoxW(handleOf(owner), win32::windows1252ToWide(message).c_str(),
                win32::windows1252ToWide(caption).c_str(), MB_OK | MB_ICONERROR);
}

} // namespace toolkit::platform
