// The plug-in's saved state in an LV2 host's session: the 33 program records with their names, as
// the bank file (.tvb) holds them, and the current program. The host keeps what save() stores
// beside its own copy of the control ports, and hands it back to restore() when the session opens.
#pragma once

#include <lv2/state/state.h>
#include <lv2/urid/urid.h>

#include <cstdint>

class CPresetSystemEffect;

namespace amberlow::lv2 {

// Written with every state. A later layout gets a higher number and still reads this one; a state
// of a number this build does not know is refused.
constexpr std::int32_t kStateVersion = 1;

class ProgramState {
public:
    explicit ProgramState(const LV2_URID_Map& map);

    // Stores the version, the bank of 33 records and the current program's index.
    LV2_State_Status save(const CPresetSystemEffect& effect, LV2_State_Store_Function store,
                          LV2_State_Handle handle) const;
    // Reads them back and puts them into the effect: every record, its name, the current program,
    // and the engine running the working program. A factory preset's state holds only a program
    // name, which the current program takes (its values come as port values). A state with none
    // of the keys (the host restores a preset of port values only) changes nothing. A state that
    // is damaged, of another layout or not ours is refused whole: nothing changes.
    LV2_State_Status restore(CPresetSystemEffect& effect, LV2_State_Retrieve_Function retrieve,
                             LV2_State_Handle handle) const;

private:
    LV2_URID versionKey_;
    LV2_URID bankKey_;
    LV2_URID programKey_;
    LV2_URID nameKey_;
    LV2_URID intType_;
    LV2_URID chunkType_;
    LV2_URID stringType_;
};

} // namespace amberlow::lv2
