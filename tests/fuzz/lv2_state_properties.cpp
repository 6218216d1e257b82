/*
 * Turns fuzz bytes into a list of LV2 state properties and back, and acts as the host's side of
 * state save and restore over such a list. takeStateProperties reads records until the input is
 * spent, choosing key and type URIDs from fixed URI lists through a UridMap, which numbers URIs 1,
 * 2, 3 and on in first-use order. encodeStateProperties writes the same records as bytes, so a
 * saved state can become an input. retrieveProperty and storeProperty get the list as their
 * handle: a restore reads one list and a save appends to another. The properties and the plug-in
 * must share one UridMap, since a URID's number only means something within its map.
 */
#include "lv2_state_properties.h"

#include "plugin/lv2/plugin_uris.h"

#include <lv2/atom/atom.h>

#include <algorithm>
#include <array>

namespace amberlow::fuzz {

namespace {

// The plug-in's keys first, then one it does not know.
const std::array<std::string, 5> kKeyUris = {lv2::kStateVersionKey, lv2::kStateBankKey,
                                             lv2::kStateProgramKey, lv2::kStateProgramNameKey,
                                             "urn:amberlow:fuzz#otherKey"};
// The atom types a property may claim; the choice after the last gives type 0.
const std::array<std::string, 4> kTypeUris = {LV2_ATOM__Int, LV2_ATOM__Chunk, LV2_ATOM__String,
                                              LV2_ATOM__Float};

// The URID of choice, or 0 (no URID) for the choice after the last.
template <std::size_t N>
LV2_URID chosenUrid(FuzzBytes& bytes, const std::array<std::string, N>& uris, UridMap& map) {
    // With the five keys, choices 0 to 4 map a listed URI and 5 gives 0, a number this map never
    // hands out because its numbering starts at 1.
    const std::size_t choice = bytes.choose(N + 1);
    return choice < N ? map.map(uris[choice]) : 0;
}

// The reverse of chosenUrid: the index of the first listed URI whose URID equals urid, or N when
// none matches, so URID 0 encodes as the "after the last" byte.
template <std::size_t N>
std::uint8_t choiceOf(LV2_URID urid, const std::array<std::string, N>& uris, UridMap& map) {
    std::size_t choice = 0;
    while (choice < N && map.map(uris[choice]) != urid) {
        ++choice;
    }
    return static_cast<std::uint8_t>(choice);
}

} // namespace

// The feature carries this object's address as its handle, so the plug-in's calls through
// feature() reach this map's list; a copied map would still carry the first map's address.
UridMap::UridMap() : feature_{this, mapEntry} {}

// A URI's number is its list position plus one, found by linear search; a new URI is appended and
// gets the next number.
LV2_URID UridMap::map(const std::string& uri) {
    const auto found = std::find(uris_.begin(), uris_.end(), uri);
    if (found != uris_.end()) {
        return static_cast<LV2_URID>(found - uris_.begin() + 1);
    }
    uris_.push_back(uri);
    return static_cast<LV2_URID>(uris_.size());
}

// The C callback the plug-in calls through the feature; the handle is the map set in the
// constructor.
LV2_URID UridMap::mapEntry(LV2_URID_Map_Handle handle, const char* uri) {
    return static_cast<UridMap*>(handle)->map(uri);
}

// Each record is a key choice byte, a type choice byte, a uint16 length and that many value bytes;
// reading stops once the input is empty.
StateProperties takeStateProperties(FuzzBytes& bytes, UridMap& map) {
    StateProperties properties;
    while (!bytes.empty()) {
        StateProperty property;
        property.key = chosenUrid(bytes, kKeyUris, map);
        property.type = chosenUrid(bytes, kTypeUris, map);
        const auto value = bytes.takeBytes(bytes.take<std::uint16_t>());
        property.bytes.assign(value.begin(), value.end());
        properties.push_back(std::move(property));
    }
    return properties;
}

std::vector<std::uint8_t> encodeStateProperties(const StateProperties& properties, UridMap& map) {
    std::vector<std::uint8_t> bytes;
    for (const StateProperty& property : properties) {
        // The length is cut to 16 bits to match the uint16 the reader takes, and written low byte
        // first: 300 gives 0x2C, then 0x01.
        const auto size = static_cast<std::uint16_t>(property.bytes.size());
        bytes.push_back(choiceOf(property.key, kKeyUris, map));
        bytes.push_back(choiceOf(property.type, kTypeUris, map));
        bytes.push_back(static_cast<std::uint8_t>(size & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(size >> 8));
        bytes.insert(bytes.end(), property.bytes.begin(), property.bytes.end());
    }
    return bytes;
}

const void* retrieveProperty(LV2_State_Handle handle, std::uint32_t key, std::size_t* size,
                             std::uint32_t* type, std::uint32_t* flags) {
    // The handle is the list given to restore; the search keeps the first match, so a later
    // property with the same key is never returned.
    const auto& properties = *static_cast<const StateProperties*>(handle);
    const auto found = std::find_if(properties.begin(), properties.end(),
                                    [key](const StateProperty& p) { return p.key == key; });
    if (found == properties.end()) {
        // For an absent key, size, type and flags are left as the caller had them.
        return nullptr;
    }
    *size = found->bytes.size();
    *type = found->type;
    *flags = LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE;
    // An empty value still has an address, as a host's would.
    static const std::uint8_t kNothing = 0;
    return found->bytes.empty() ? &kNothing : found->bytes.data();
}

// Each call appends a copy of the value bytes, even for a key already stored; flags are dropped.
LV2_State_Status storeProperty(LV2_State_Handle handle, std::uint32_t key, const void* value,
                               std::size_t size, std::uint32_t type, std::uint32_t) {
    const auto* bytes = static_cast<const std::uint8_t*>(value);
    static_cast<StateProperties*>(handle)->push_back({key, type, {bytes, bytes + size}});
    return LV2_STATE_SUCCESS;
}

} // namespace amberlow::fuzz
