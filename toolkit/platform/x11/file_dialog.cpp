#include "toolkit/platform/file_dialog.h"

#include <cstdio>
#include <string>

namespace toolkit::platform {

void showFileDialog(Window*, const FileDialogRequest&, FileDialogAnswer answer) {
    answer(std::nullopt);
}

void showErrorMessage(Window*, std::string_view caption, std::string_view message) {
    std::fprintf(stderr, "%s: %s\n", std::string(caption).c_str(), std::string(message).c_str());
}

} // namespace toolkit::platform
