// A saved LV2 state as the state target reads it from bytes and as a host keeps it: a list of
// properties (key, type, value bytes), handed to the plug-in through the state interface's store
// and retrieve functions, with URIDs of a map of our own.
//
// In bytes, each property is a key choice and a type choice (1 byte each: the plug-in's keys and
// types, then others), a length (uint16) and that many bytes.
#pragma once

#include "fuzz_bytes.h"

#include <lv2/state/state.h>
#include <lv2/urid/urid.h>

#include <cstdint>
#include <string>
#include <vector>

namespace amberlow::fuzz {

// Gives every URI its own number from 1 on, as a host's map does.
class UridMap {
public:
    UridMap();
    const LV2_URID_Map& feature() const { return feature_; }
    LV2_URID map(const std::string& uri);

private:
    static LV2_URID mapEntry(LV2_URID_Map_Handle handle, const char* uri);

    std::vector<std::string> uris_;
    LV2_URID_Map feature_;
};

struct StateProperty {
    LV2_URID key = 0;
    LV2_URID type = 0;
    // Held apart so that the sanitizers see a read past a value's end.
    std::vector<std::uint8_t> bytes;
};
using StateProperties = std::vector<StateProperty>;

StateProperties takeStateProperties(FuzzBytes& bytes, UridMap& map);
// The bytes takeStateProperties reads back as these properties.
std::vector<std::uint8_t> encodeStateProperties(const StateProperties& properties, UridMap& map);

// The host's side of the state interface: handle is a StateProperties. Retrieving finds a key's
// first property; storing adds a property.
const void* retrieveProperty(LV2_State_Handle handle, std::uint32_t key, std::size_t* size,
                             std::uint32_t* type, std::uint32_t* flags);
LV2_State_Status storeProperty(LV2_State_Handle handle, std::uint32_t key, const void* value,
                               std::size_t size, std::uint32_t type, std::uint32_t flags);

} // namespace amberlow::fuzz
