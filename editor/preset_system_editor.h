// The editor layer of the preset bar along the bottom edge of the window: the program's name,
// the menu of all programs, the step arrows, the preset and bank file buttons and the memory
// buttons, and the listener these controls reach the program store, the files and the memory
// slots through.
//
// Threads: the user-interface thread only, except the host's renames and program loads. A rename
// that comes from another thread while the window is open is only recorded, and the next idle
// pass applies it. A program load (which hosts may send from their audio thread) takes no lock:
// on another thread than the window's it changes nothing here, and the controls learn of its
// values in the idle pass, as of any parameter change.
#pragma once

#include "editor/aeff_gui_editor.h"
#include "editor/preset_system_listener.h"
#include "editor/system_file_dialogs.h"
#include "presets/preset_bar_view.h"
#include "presets/preset_file_procedures.h"
#include "toolkit/platform/thread_identity.h"

#include <atomic>
#include <mutex>
#include <optional>
#include <string>

class CPresetSystemEffect;
class CSaveLoadButton;
class CTavOnOffButton;
class CTavRockerSwitch;

namespace toolkit {
class COptionMenu;
class CTextEdit;
} // namespace toolkit

class CPresetSystemEditor : public AEffGUIEditor,
                            public CPresetSystemListener,
                            private PresetBarView {
public:
    explicit CPresetSystemEditor(CPresetSystemEffect* effect);

    // The preset bar's tags: a committed name, a program chosen from the menu, the memory
    // buttons at the press.
    void valueChanged(toolkit::CDrawContext* context, toolkit::CControl* control) override;
    // No control hands a modifier click to the editor.
    std::int32_t modifierClicked(toolkit::CDrawContext* context, toolkit::CControl* control,
                                 std::int32_t buttons) override;
    void loadBank() override;
    void saveBank() override;
    void loadPreset() override;
    void savePreset() override;
    void stepProgram(bool up) override;
    // Remembers which program the name field's edit started on.
    void beginEdit(std::int32_t index) override;

    // The current program's name was set by the host, a memory recall or a preset file: the
    // name field, the menu's current entry and its first entry show it.
    void programNameChanged(const char* name) override;
    // Applied at once on the thread the window was opened on, or while it is closed; recorded
    // for the next idle pass when it comes from another thread while the window is open.
    bool takeHostRename(const char* name) override;
    // An edit of the name still open is committed first, on the window's thread. Takes no lock.
    void hostLoadsProgram() override;
    // Holds every lock the editor owns for as long as the answer lives: what a host's call that
    // may come from its audio thread must never wait for.
    std::unique_lock<std::mutex> holdEveryLock() { return std::unique_lock(renameMutex_); }
    // The name field was edited: the current program and the working program take the text's
    // first 24 characters, and the field and the menu show them. While the editor closes, the
    // host is not asked to refresh its display.
    virtual void changeProgramName(const char* text);
    // A menu entry was chosen: an open edit of the name is committed to the program it was
    // typed for, then program index is selected and its name shown.
    virtual void chooseProgram(int index, const char* name);

    // Whether the preset bar can work where the editor shows (it acts on the effect the host
    // runs). Without it the bar's place says so and takes no input. From the next opening on.
    void offerPresetBar(bool offered) { presetBarOffered_ = offered; }

    // The folder and file names the dialogs start from, kept for the editor's whole life.
    PresetFileFields& fileFields() { return procedures_.fields(); }

    // The preset bar's controls while the window is open; null otherwise.
    toolkit::CTextEdit* nameField() const { return nameField_; }
    toolkit::COptionMenu* programMenu() const { return programMenu_; }
    CTavRockerSwitch* stepRocker() const { return stepRocker_; }

    static constexpr std::int32_t kNameFieldTag = 43;
    static constexpr std::int32_t kStepRockerTag = 44;
    static constexpr std::int32_t kLoadBankTag = 45;
    static constexpr std::int32_t kSaveBankTag = 46;
    static constexpr std::int32_t kLoadPresetTag = 47;
    static constexpr std::int32_t kSavePresetTag = 48;
    static constexpr std::int32_t kProgramMenuTag = 49;
    static constexpr std::int32_t kRecallATag = 50;
    static constexpr std::int32_t kRecallBTag = 51;
    static constexpr std::int32_t kStoreATag = 52;
    static constexpr std::int32_t kStoreBTag = 53;

protected:
    // Adds the preset bar's controls to the open frame; false without frame or effect. Called
    // on the thread the window opens on, which becomes the one renames are applied on.
    bool openPresetBar();
    // Applies a recorded rename, commits an open edit of the name and forgets the preset bar's
    // controls, before the frame goes.
    void closePresetBar();
    // Applies a rename recorded from another thread.
    void applyRecordedRename();
    // The pointer-over highlights of the preset bar's buttons.
    void presetBarIdle();

private:
    bool addPresetBarControls();
    // Ends an open edit of the name field, its text going to the program the edit began on.
    void commitNameEdit();
    // With renameMutex_ held: whether a rename from the calling thread must wait for the
    // window's thread.
    bool renameWaits() const;
    // With renameMutex_ held: applies the recorded rename, if any.
    void applyRecordedRenameLocked();
    // Shows name in the name field and in the menu's first entry.
    void showName(const char* name);

    // What the file procedures show.
    void renameMenuEntry(int entry, const char* name) override;
    void showWorkingProgram(const char* name) override;

    CPresetSystemEffect* presetEffect_;
    bool presetBarOffered_ = true;
    SystemFileDialogs dialogs_;
    PresetFileProcedures procedures_;
    // The program current when the name field's edit began; a commit renames only that one.
    std::optional<int> nameEditProgram_;

    // Guards the rename below and the changes of the window's thread, and a rename applied from
    // another thread while the window is closed, so that an opening waits for it.
    mutable std::mutex renameMutex_;
    // The thread the open window belongs to; 0 while it is closed. Read without the lock by a
    // program load.
    std::atomic<toolkit::platform::ThreadIdentity> windowThread_{0};
    // A host's rename from another thread, waiting for the next idle pass.
    std::optional<std::string> recordedRename_;

    toolkit::CTextEdit* nameField_ = nullptr;
    toolkit::COptionMenu* programMenu_ = nullptr;
    CTavRockerSwitch* stepRocker_ = nullptr;
    CSaveLoadButton* fileButtons_[4] = {};
    CTavOnOffButton* memoryButtons_[4] = {};
};
