// The preset bar's file dialogs and error messages as the system shows them: each dialog belongs
// to the editor's window, the messages stand on their own.
#pragma once

#include "presets/file_dialogs.h"

class AEffGUIEditor;

class SystemFileDialogs : public FileDialogs {
public:
    explicit SystemFileDialogs(const AEffGUIEditor& editor) : editor_(editor) {}

    void chooseFile(FileDialogKind kind, const std::filesystem::path& directory,
                    const std::filesystem::path& fileName, FileChoice answer) override;
    void showError(std::string_view message) override;

private:
    const AEffGUIEditor& editor_;
};
