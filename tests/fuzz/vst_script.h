// The byte stream the dispatcher target reads: one step after another, each a kind byte and its
// fields.
//   Dispatch:      opcode (1 byte), index (int32), value (int64), opt (float), then what the
//                  opcode's pointer carries (see the target)
//   SetParameter:  index (int8), value (a control value, fuzz_audio.h)
//   GetParameter:  index (int8)
//   Process*:      in place (1 byte), then an audio block (fuzz_audio.h)
#pragma once

#include <cstdint>

namespace amberlow::fuzz {

enum class VstStep : std::uint8_t {
    Dispatch,
    SetParameter,
    GetParameter,
    ProcessFloat,
    ProcessDouble,
    Count,
};

// Opcodes past the last the interface defines are sent too: a plug-in must ignore them.
constexpr int kOpcodesTried = 84;

} // namespace amberlow::fuzz
