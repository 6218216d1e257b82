// The byte stream the editor target reads: one step after another, each a kind byte and its
// fields (see the target for each kind's fields).
#pragma once

#include <cstdint>

namespace amberlow::fuzz {

enum class EditorStep : std::uint8_t {
    Press,
    Pointer,
    Wheel,
    Key,
    Type,
    ScriptMenu,
    ScriptFileDialog,
    Idle,
    OpenOrClose,
    HostParameter,
    HostProgram,
    HostRename,
    AnswerMenu,
    EditorSize,
    Count,
};

} // namespace amberlow::fuzz
