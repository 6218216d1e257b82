// The effect layer that keeps the program store: 33 program records, record 0 being the working
// program the host sees and records 1 to 32 the preset slots.
#pragma once

#include "plugin/audio_effect_x.h"
#include "presets/factory_programs.h"
#include "presets/program.h"

#include <array>
#include <atomic>
#include <span>

class SettingsStore;
struct FileRecord;

class CPresetSystemEffect : public AudioEffectX {
public:
    // settings keeps the memory slots and preferences; it outlives the effect.
    CPresetSystemEffect(audioMasterCallback host, VstInt32 numParams, SettingsStore& settings);

    // Host program requests: the host sees record 0 only.
    VstInt32 getProgram() override { return 0; }
    void setProgram(VstInt32 program) override;
    // The editor may take the host's rename over, to apply it on its own thread.
    void setProgramName(const char* name) override;
    void getProgramName(char* name) override { programs_[0].getName(name); }
    bool getProgramNameIndexed(VstInt32 category, VstInt32 index, char* text) override;

    int getCurrentProgramIndex() const { return currentProgram_; }
    // Renames the current record and record 0 to the first 24 characters and tells the editor.
    void setCurrentProgramName(const char* text);
    // The editor's rename: the same names, then the host is asked to refresh its display.
    void renameCurrentProgram(const char* text);
    // Names record index alone, to at most 24 characters: a name typed for a program that is no
    // longer current.
    void renameProgram(int index, const char* text) { programs_[index].setName(text); }
    // Makes record index current and runs it: the engine takes its values, the host is told of
    // each change, and record 0 becomes a copy of it.
    void selectProgram(int index);
    void initFactoryPrograms();
    // Puts back a saved store, as a host reopens a session: all 33 records and their names, and
    // record current made current. The engine and the editor take record 0; the host is not told,
    // as it restores its own view of the parameters itself. records holds 33 records.
    void restorePrograms(std::span<const FileRecord> records, int current);

    // The memory slots: store the current state into a slot, or recall a slot into it.
    void storeMemoA();
    void storeMemoB();
    void recallMemoA();
    void recallMemoB();
    SettingsStore& settings() { return settings_; }

    CProgram& program(int index) { return programs_[index]; }
    const CProgram& program(int index) const { return programs_[index]; }

protected:
    // Records a value the effect has just taken into the current record and record 0.
    void storeParameter(VstInt32 index, float value);
    void loadProgramParameter(VstInt32 index, float value);

private:
    // Names the current record and record 0 alike (each keeps at most 24 characters).
    void nameCurrentProgram(const char* text);

    SettingsStore& settings_;
    std::array<CProgram, kNumPrograms> programs_;
    // Read by parameter changes, which may come from any thread.
    std::atomic<int> currentProgram_{0};
    std::atomic<bool> programLoading_{false};
};
