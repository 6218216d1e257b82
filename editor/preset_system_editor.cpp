#include "editor/preset_system_editor.h"

#include "presets/factory_programs.h"
#include "presets/preset_system_effect.h"
#include "toolkit/control.h"

#include <algorithm>

CPresetSystemEditor::CPresetSystemEditor(CPresetSystemEffect* effect)
    : AEffGUIEditor(effect), presetEffect_(effect) {}

void CPresetSystemEditor::valueChanged(toolkit::CDrawContext*, toolkit::CControl* control) {
    if (!presetEffect_) {
        return;
    }
    struct MemoryAction {
        std::int32_t tag;
        void (CPresetSystemEffect::*act)();
    };
    static constexpr MemoryAction kMemoryActions[] = {
        {kRecallATag, &CPresetSystemEffect::recallMemoA},
        {kRecallBTag, &CPresetSystemEffect::recallMemoB},
        {kStoreATag, &CPresetSystemEffect::storeMemoA},
        {kStoreBTag, &CPresetSystemEffect::storeMemoB},
    };
    for (const MemoryAction& action : kMemoryActions) {
        if (action.tag == control->getTag()) {
            (presetEffect_->*action.act)();
        }
    }
}

std::int32_t CPresetSystemEditor::modifierClicked(toolkit::CDrawContext*, toolkit::CControl*,
                                                  std::int32_t) {
    return 0;
}

// The file operations come with the preset bar's dialogs; no control calls them before.
void CPresetSystemEditor::loadBank() {}

void CPresetSystemEditor::saveBank() {}

void CPresetSystemEditor::loadPreset() {}

void CPresetSystemEditor::savePreset() {}

void CPresetSystemEditor::stepProgram(bool up) {
    if (!presetEffect_) {
        return;
    }
    const int next = presetEffect_->getCurrentProgramIndex() + (up ? 1 : -1);
    presetEffect_->selectProgram(std::clamp(next, 0, kNumPrograms - 1));
}

bool CPresetSystemEditor::openPresetBar(void*) {
    return getFrame() != nullptr && presetEffect_ != nullptr;
}

void CPresetSystemEditor::presetBarIdle() {}
