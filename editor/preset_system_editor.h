// The editor layer of the preset bar along the bottom edge of the window: its place in the
// window's opening and idle pass, and the listener its controls reach the program store
// through.
#pragma once

#include "editor/aeff_gui_editor.h"
#include "editor/preset_system_listener.h"

class CPresetSystemEffect;

class CPresetSystemEditor : public AEffGUIEditor, public CPresetSystemListener {
public:
    explicit CPresetSystemEditor(CPresetSystemEffect* effect);

    // The preset bar's tags: the memory buttons store or recall at the press.
    void valueChanged(toolkit::CDrawContext* context, toolkit::CControl* control) override;
    // No control hands a modifier click to the editor.
    std::int32_t modifierClicked(toolkit::CDrawContext* context, toolkit::CControl* control,
                                 std::int32_t buttons) override;
    void loadBank() override;
    void saveBank() override;
    void loadPreset() override;
    void savePreset() override;
    void stepProgram(bool up) override;

    static constexpr std::int32_t kRecallATag = 50;
    static constexpr std::int32_t kRecallBTag = 51;
    static constexpr std::int32_t kStoreATag = 52;
    static constexpr std::int32_t kStoreBTag = 53;

protected:
    // Adds the preset bar's controls to the open frame; false without frame or effect.
    bool openPresetBar(void* parent);
    // The pointer-over highlights of the preset bar's buttons.
    void presetBarIdle();

private:
    CPresetSystemEffect* presetEffect_;
};
