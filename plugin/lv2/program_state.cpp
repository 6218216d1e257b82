/*
 * Saves and restores the plug-in's LV2 state through the host's store and retrieve callbacks. The
 * constructor maps every key and atom type to a URID once, and both methods use those numbers.
 * save() stores three properties in a fixed order and stops at the first failure. restore() reads
 * them all back and checks every type, size and range before it touches the effect, so a refused
 * state changes nothing. A state that holds only a program name takes a separate path that renames
 * the current program.
 */
#include "plugin/lv2/program_state.h"

#include "plugin/lv2/plugin_uris.h"
#include "presets/preset_format.h"
#include "presets/preset_system_effect.h"
#include "presets/program_records.h"

#include <lv2/atom/atom.h>

#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace amberlow::lv2 {

namespace {

// These flags tell the host that each value is plain data with no pointers or handles, and reads
// the same on any machine.
constexpr std::uint32_t kPortableFlags = LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE;

// The host's answer for one key: data stays null when the session has no value for it.
struct Retrieved {
    const void* data = nullptr;
    std::size_t size = 0;
    std::uint32_t type = 0;
};

// The flags the host hands back are not used; type and size are checked by the callers.
Retrieved retrieveKey(LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle, LV2_URID key) {
    Retrieved value;
    std::uint32_t flags = 0;
    value.data = retrieve(handle, key, &value.size, &value.type, &flags);
    return value;
}

// Gives a number only for an atom:Int of exactly four bytes. memcpy makes no assumption about how
// the host's buffer is aligned.
std::optional<std::int32_t> intIn(const Retrieved& value, LV2_URID intType) {
    if (!value.data || value.type != intType || value.size != sizeof(std::int32_t)) {
        return std::nullopt;
    }
    std::int32_t number = 0;
    std::memcpy(&number, value.data, sizeof(number));
    return number;
}

// A string value: its bytes end at its first zero, inside the value.
std::optional<std::string_view> stringIn(const Retrieved& value, LV2_URID stringType) {
    if (!value.data || value.type != stringType) {
        return std::nullopt;
    }
    const auto* text = static_cast<const char*>(value.data);
    // The search is bounded by size, so nothing past the value is read. For "abc\0" of size 4 the
    // view is "abc"; a value with no zero at all is refused.
    const auto* end = static_cast<const char*>(std::memchr(text, '\0', value.size));
    if (!end) {
        return std::nullopt;
    }
    return std::string_view(text, static_cast<std::size_t>(end - text));
}

} // namespace

// Every URI is mapped here once, so save() and restore() only compare numbers.
ProgramState::ProgramState(const LV2_URID_Map& map)
    : versionKey_(map.map(map.handle, kStateVersionKey)),
      bankKey_(map.map(map.handle, kStateBankKey)),
      programKey_(map.map(map.handle, kStateProgramKey)),
      nameKey_(map.map(map.handle, kStateProgramNameKey)),
      intType_(map.map(map.handle, LV2_ATOM__Int)),
      chunkType_(map.map(map.handle, LV2_ATOM__Chunk)),
      stringType_(map.map(map.handle, LV2_ATOM__String)) {}

LV2_State_Status ProgramState::save(const CPresetSystemEffect& effect,
                                    LV2_State_Store_Function store, LV2_State_Handle handle) const {
    // The bank is encoded before anything is stored, so a store never sees a half-built value.
    const std::vector<unsigned char> bank = encodeBank(bankRecordsOf(effect));
    const std::int32_t version = kStateVersion;
    const std::int32_t current = effect.getCurrentProgramIndex();
    LV2_State_Status status =
        store(handle, versionKey_, &version, sizeof(version), intType_, kPortableFlags);
    // Each store runs only if the one before succeeded, and the first failing status is what the
    // host gets back.
    if (status == LV2_STATE_SUCCESS) {
        status = store(handle, bankKey_, bank.data(), bank.size(), chunkType_, kPortableFlags);
    }
    if (status == LV2_STATE_SUCCESS) {
        status = store(handle, programKey_, &current, sizeof(current), intType_, kPortableFlags);
    }
    return status;
}

LV2_State_Status ProgramState::restore(CPresetSystemEffect& effect,
                                       LV2_State_Retrieve_Function retrieve,
                                       LV2_State_Handle handle) const {
    // All three keys are read before anything is decided, because their joint absence is what
    // marks a preset.
    const Retrieved version = retrieveKey(retrieve, handle, versionKey_);
    const Retrieved bank = retrieveKey(retrieve, handle, bankKey_);
    const Retrieved program = retrieveKey(retrieve, handle, programKey_);
    if (!version.data && !bank.data && !program.data) {
        const Retrieved name = retrieveKey(retrieve, handle, nameKey_);
        // With no name either, the state holds nothing of ours, and the effect stays as it is.
        if (!name.data) {
            return LV2_STATE_SUCCESS;
        }
        const std::optional<std::string_view> text = stringIn(name, stringType_);
        if (!text) {
            return LV2_STATE_ERR_BAD_TYPE;
        }
        // As a host renames the program: the editor shows it from its own thread.
        effect.setProgramName(std::string(*text).c_str());
        return LV2_STATE_SUCCESS;
    }
    // Types are checked before values: a wrong type or size answers BAD_TYPE, while well-typed
    // values that are out of range answer UNKNOWN.
    const std::optional<std::int32_t> versionNumber = intIn(version, intType_);
    const std::optional<std::int32_t> current = intIn(program, intType_);
    if (!versionNumber || !current || !bank.data || bank.type != chunkType_) {
        return LV2_STATE_ERR_BAD_TYPE;
    }
    // A program index of -1, another version number or a bank of any other byte count is refused
    // here, before decoding.
    if (*versionNumber != kStateVersion || *current < 0 || *current >= kBankRecordCount ||
        bank.size != kBankFileSize) {
        return LV2_STATE_ERR_UNKNOWN;
    }
    const BankDecodeResult decoded =
        decodeBank(std::span(static_cast<const unsigned char*>(bank.data), bank.size));
    // A result marked namesOnly is refused like a failed decode.
    if (decoded.status != FileStatus::Ok || decoded.namesOnly) {
        return LV2_STATE_ERR_UNKNOWN;
    }
    // This is the only change to the effect, reached once every check has passed.
    effect.restorePrograms(decoded.records, *current);
    return LV2_STATE_SUCCESS;
}

} // namespace amberlow::lv2
