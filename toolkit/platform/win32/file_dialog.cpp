#include "toolkit/platform/file_dialog.h"

#include "toolkit/platform/win32/child_window.h"
#include "toolkit/platform/win32/windows1252.h"

#include <commdlg.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <system_error>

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

// A file dialog from the call that shows it until it returns.
struct OpenDialog {
    HWND owner = nullptr;
    HWND dialog = nullptr;
    bool ownerGone = false;
};

// The file dialogs open on this thread, innermost last, and the hook that watches the thread's
// windows while any is open: it learns each dialog's window as it is created, and cancels a
// dialog whose owner is being destroyed, which the system would leave open.
struct OpenDialogs {
    std::vector<OpenDialog*> dialogs;
    HHOOK hook = nullptr;
};

thread_local OpenDialogs openDialogs;

bool isDialogFrame(HWND window, const CBT_CREATEWNDW& creation) {
    wchar_t name[8] = {};
    return !(creation.lpcs->style & WS_CHILD) && GetClassNameW(window, name, 8) > 0 &&
           std::wstring_view(name) == L"#32770";
}

// Cancels the dialog once both its window exists and its owner is going.
void cancelIfOrphaned(const OpenDialog& open) {
    if (open.dialog && open.ownerGone) {
        PostMessageW(open.dialog, WM_COMMAND, IDCANCEL, 0);
    }
}

LRESULT CALLBACK watchWindows(int code, WPARAM wParam, LPARAM lParam) {
    const auto window = reinterpret_cast<HWND>(wParam);
    OpenDialog& newest = *openDialogs.dialogs.back();
    if (code == HCBT_CREATEWND && !newest.dialog &&
        isDialogFrame(window, *reinterpret_cast<const CBT_CREATEWNDW*>(lParam))) {
        newest.dialog = window;
        cancelIfOrphaned(newest);
    } else if (code == HCBT_DESTROYWND) {
        for (OpenDialog* open : openDialogs.dialogs) {
            if (open->owner == window && !open->ownerGone) {
                open->ownerGone = true;
                cancelIfOrphaned(*open);
            }
        }
    }
    return CallNextHookEx(openDialogs.hook, code, wParam, lParam);
}

// Registers a dialog for its owner while it is open.
class DialogRegistration {
public:
    explicit DialogRegistration(HWND owner) {
        open_.owner = owner;
        if (openDialogs.dialogs.empty()) {
            openDialogs.hook =
                SetWindowsHookExW(WH_CBT, watchWindows, nullptr, GetCurrentThreadId());
        }
        openDialogs.dialogs.push_back(&open_);
    }
    ~DialogRegistration() {
        openDialogs.dialogs.pop_back();
        if (openDialogs.dialogs.empty() && openDialogs.hook) {
            UnhookWindowsHookEx(openDialogs.hook);
            openDialogs.hook = nullptr;
        }
    }
    DialogRegistration(const DialogRegistration&) = delete;
    DialogRegistration& operator=(const DialogRegistration&) = delete;

    bool ownerGone() const { return open_.ownerGone || (open_.owner && !IsWindow(open_.owner)); }

    static bool isOpenFor(HWND owner) {
        return owner &&
               std::any_of(openDialogs.dialogs.begin(), openDialogs.dialogs.end(),
                           [owner](const OpenDialog* open) { return open->owner == owner; });
    }

private:
    OpenDialog open_;
};

} // namespace

void showFileDialog(Window* owner, const FileDialogRequest& request, FileDialogAnswer answer) {
    const HWND ownerHandle = handleOf(owner);
    if (DialogRegistration::isOpenFor(ownerHandle)) {
        answer(std::nullopt);
        return;
    }
    const std::wstring title = win32::windows1252ToWide(request.title);
    const std::wstring filters = filterList(request.filters);
    const std::wstring extension = win32::windows1252ToWide(request.defaultExtension);
    const std::wstring directory = request.directory.wstring();
    std::wstring file = request.fileName.wstring();
    file.resize(kPathCapacity, L'\0');

    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = ownerHandle;
    dialog.lpstrFilter = filters.c_str();
    dialog.nFilterIndex = static_cast<DWORD>(request.initialFilter + 1);
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrInitialDir = directory.empty() ? nullptr : directory.c_str();
    dialog.lpstrTitle = title.c_str();
    dialog.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
    // The dialog would otherwise make the chosen folder the process's working directory, which
    // belongs to the host. Windows ignores the flag for an opening dialog, so the working
    // directory is also put back afterwards.
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST |
                   (request.saving ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
    std::error_code error;
    const std::filesystem::path workingDirectory = std::filesystem::current_path(error);
    BOOL chosen = FALSE;
    bool ownerGone = false;
    {
        DialogRegistration registration(ownerHandle);
        chosen = request.saving ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog);
        ownerGone = registration.ownerGone();
    }
    if (!error) {
        std::filesystem::current_path(workingDirectory, error);
    }
    if (!chosen || ownerGone) {
        answer(std::nullopt);
        return;
    }
    file.resize(file.find(L'\0'));
    answer(std::filesystem::path(file));
}

void showErrorMessage(Window* owner, std::string_view caption, std::string_view message, Zoom) {
    MessageBoxW(handleOf(owner), win32::windows1252ToWide(message).c_str(),
                win32::windows1252ToWide(caption).c_str(), MB_OK | MB_ICONERROR);
}

} // namespace toolkit::platform
