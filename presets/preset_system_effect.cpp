/*
 * Runs the 33-record program store on top of AudioEffectX. Record 0 follows the current record:
 * selectProgram copies a record's values and name into record 0 while running them through the
 * engine, and storeParameter writes each value the effect takes into both the current record and
 * record 0. programLoading_ marks the stretches where values flow from the records into the
 * engine, so storeParameter leaves the records alone then. Renames reach the editor through
 * AEffEditor, and the memory slots are handed to the memory-slot functions together with the
 * settings store.
 */
#include "presets/preset_system_effect.h"

#include "plugin/aeff_editor.h"
#include "presets/memory_slots.h"
#include "presets/preset_format.h"

CPresetSystemEffect::CPresetSystemEffect(audioMasterCallback host, VstInt32 numParams,
                                         SettingsStore& settings)
    : AudioEffectX(host, 1, numParams), settings_(settings) {
    // The records are first built with their default values, then each one is overwritten from its
    // factory program.
    initFactoryPrograms();
}

void CPresetSystemEffect::initFactoryPrograms() {
    for (int r = 0; r < kNumPrograms; ++r) {
        applyFactoryProgram(factoryPrograms()[r], programs_[r]);
    }
}

// The host's request only pushes that record's values through setParameter; currentProgram_ and
// the names are left as they were.
void CPresetSystemEffect::setProgram(VstInt32 program) {
    if (program < 0 || program >= kNumPrograms) {
        return;
    }
    for (int i = 0; i < kNumParams; ++i) {
        setParameter(i, programs_[program].getParameter(i));
    }
}

bool CPresetSystemEffect::getProgramNameIndexed(VstInt32, VstInt32 index, char* text) {
    // Only index 0 has a name for the host, in line with getProgram always answering 0.
    if (index != 0) {
        return false;
    }
    programs_[0].getName(text);
    return true;
}

void CPresetSystemEffect::setProgramName(const char* name) {
    AEffEditor* editor = getEditor();
    // An editor that takes the rename applies it later itself; with no editor, or when it
    // declines, the rename is applied here at once.
    if (!editor || !editor->takeHostRename(name)) {
        setCurrentProgramName(name);
    }
}

void CPresetSystemEffect::nameCurrentProgram(const char* text) {
    // With record 0 current, both lines name the same record.
    programs_[currentProgram_].setName(text);
    programs_[0].setName(text);
}

void CPresetSystemEffect::setCurrentProgramName(const char* text) {
    nameCurrentProgram(text);
    if (AEffEditor* editor = getEditor()) {
        editor->programNameChanged(programs_[0].name());
    }
}

void CPresetSystemEffect::renameCurrentProgram(const char* text) {
    nameCurrentProgram(text);
    updateDisplay();
}

void CPresetSystemEffect::selectProgram(int index) {
    if (index < 0 || index >= kNumPrograms) {
        return;
    }
    // Set before the loop so storeParameter, which returns while this is true, does not write the
    // values back into the records being read.
    programLoading_ = true;
    currentProgram_ = index;
    for (int i = 0; i < kNumParams; ++i) {
        const float v = programs_[index].getParameter(i);
        loadProgramParameter(i, v);
        programs_[0].setParameter(i, v);
    }
    // Through a copy: with index 0 the record is renamed to its own name.
    char name[CProgram::kNameBytes];
    programs_[index].getName(name);
    programs_[0].setName(name);
    programLoading_ = false;
    updateDisplay();
}

void CPresetSystemEffect::restorePrograms(std::span<const FileRecord> records, int current) {
    if (records.size() != kNumPrograms || current < 0 || current >= kNumPrograms) {
        return;
    }
    AEffEditor* editor = getEditor();
    if (editor) {
        // The editor is told before any record changes.
        editor->hostLoadsProgram();
    }
    for (int r = 0; r < kNumPrograms; ++r) {
        programs_[r].setName(records[r].name.c_str());
        for (int i = 0; i < kNumParams; ++i) {
            // CProgram::setParameter clamps each saved value into [0, 1].
            programs_[r].setParameter(i, records[r].values[i]);
        }
    }
    // The records hold the values as they were saved; running record 0 must not write them again.
    programLoading_ = true;
    currentProgram_ = current;
    // Only record 0's values reach the engine; the record made current is not run separately.
    for (int i = 0; i < kNumParams; ++i) {
        setParameter(i, programs_[0].getParameter(i));
    }
    programLoading_ = false;
    if (editor) {
        editor->programNameChanged(programs_[0].name());
    }
}

void CPresetSystemEffect::loadProgramParameter(VstInt32 index, float value) {
    setParameter(index, value);
    // Without a host callback the value is only set. With one, the change is bracketed by begin
    // and end edit and reported twice: first with what getParameter returns after the set, then
    // with value itself.
    if (hostCallback()) {
        callHost(audioMasterBeginEdit, index);
        callHost(audioMasterAutomate, index, 0, nullptr, getParameter(index));
        callHost(audioMasterAutomate, index, 0, nullptr, value);
        callHost(audioMasterEndEdit, index);
    }
}

void CPresetSystemEffect::storeParameter(VstInt32 index, float value) {
    // Ignored while records are being run into the engine, and for an index that is no parameter.
    if (programLoading_ || !isParameterIndex(index)) {
        return;
    }
    programs_[currentProgram_].setParameter(index, value);
    programs_[0].setParameter(index, value);
}

void CPresetSystemEffect::storeMemoA() {
    storeMemory(*this, settings_, MemorySlot::A);
}

void CPresetSystemEffect::storeMemoB() {
    storeMemory(*this, settings_, MemorySlot::B);
}

void CPresetSystemEffect::recallMemoA() {
    recallMemory(*this, settings_, MemorySlot::A);
}

void CPresetSystemEffect::recallMemoB() {
    recallMemory(*this, settings_, MemorySlot::B);
}
