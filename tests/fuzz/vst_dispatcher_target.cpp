#include "fuzz_audio.h"
#include "fuzz_check.h"
#include "fuzz_host.h"
#include "fuzz_targets.h"
#include "memory_settings_store.h"
#include "plugin/audio_effect.h"
#include "plugin/snapshot_request.h"
#include "vst_script.h"

#include <algorithm>
#include <memory>

namespace amberlow::fuzz {

namespace {

// A host buffer of exactly this many bytes, so that the sanitizer sees any access past it.
using Buffer = std::unique_ptr<unsigned char[]>;

// size bytes, starting with taken and zero after it.
Buffer holding(std::span<const std::uint8_t> taken, std::size_t size) {
    Buffer buffer(new unsigned char[size]());
    std::copy(taken.begin(), taken.end(), buffer.get());
    return buffer;
}

Buffer filled(FuzzBytes& bytes, std::size_t size) {
    return holding(bytes.takeBytes(size), size);
}

// A text the host passes in: up to 64 bytes of the input and a terminating zero.
Buffer hostText(FuzzBytes& bytes) {
    const auto taken = bytes.takeBytes(bytes.choose(65));
    return holding(taken, taken.size() + 1);
}

// The parameter texts are written whole, longer than the interface's nominal 8 characters; hosts
// pass buffers of a label's length.
constexpr std::size_t kParameterTextBuffer = kVstMaxLabelLen;

struct Call {
    VstInt32 opcode;
    VstInt32 index;
    VstIntPtr value;
    float opt;
};

// Calls one opcode with the pointer its interface describes, sized as the interface allows.
void dispatch(AEffect* record, FuzzBytes& bytes, Call call) {
    Buffer buffer;
    Buffer second;
    void* ptr = nullptr;
    void* slots[2] = {};
    switch (call.opcode) {
    case effSetProgramName:
        // The interface's name buffer, whatever it holds: terminated anywhere or not at all.
        buffer = filled(bytes, kVstMaxProgNameLen + 1);
        break;
    case effCanDo:
    case effString2Parameter:
        buffer = hostText(bytes);
        break;
    case effGetProgramName:
    case effGetProgramNameIndexed:
        buffer = filled(bytes, kVstMaxProgNameLen + 1);
        break;
    case effGetParamLabel:
    case effGetParamDisplay:
    case effGetParamName:
        buffer = filled(bytes, kParameterTextBuffer);
        break;
    case effGetEffectName:
        buffer = filled(bytes, kVstMaxEffectNameLen + 1);
        break;
    case effGetVendorString:
        buffer = filled(bytes, kVstMaxVendorStrLen + 1);
        break;
    case effGetProductString:
        buffer = filled(bytes, kVstMaxProductStrLen + 1);
        break;
    case effGetInputProperties:
    case effGetOutputProperties:
        buffer = filled(bytes, sizeof(VstPinProperties));
        break;
    case effSetSpeakerArrangement:
        buffer = filled(bytes, sizeof(VstSpeakerArrangement));
        second = filled(bytes, sizeof(VstSpeakerArrangement));
        call.value = reinterpret_cast<VstIntPtr>(second.get());
        break;
    case effGetSpeakerArrangement:
        ptr = &slots[0];
        call.value = reinterpret_cast<VstIntPtr>(&slots[1]);
        break;
    case effEditGetRect:
    case effGetChunk:
        ptr = &slots[0];
        break;
    case effSetChunk:
        // As short as the host says it is.
        call.value = static_cast<VstIntPtr>(bytes.choose(256));
        buffer = filled(bytes, static_cast<std::size_t>(call.value));
        break;
    case effVendorSpecific:
        // The snapshot request writes a picture where the host says: no business of a fuzzer.
        if (call.index == kSnapshotRequest) {
            return;
        }
        break;
    case effEditOpen:
        // The parent window comes from the editor's own target.
        return;
    default:
        break;
    }
    if (buffer) {
        ptr = buffer.get();
    }
    record->dispatcher(record, call.opcode, call.index, call.value, ptr, call.opt);
}

template <typename T> void process(AEffect* record, FuzzBytes& bytes) {
    const bool inPlace = bytes.choose(2) == 1;
    AudioBlock<T> block = takeAudioBlock<T>(bytes);
    const auto frames = static_cast<VstInt32>(block.channels[0].size());
    std::array<std::vector<T>, 2> outputs = {std::vector<T>(block.channels[0].size()),
                                             std::vector<T>(block.channels[1].size())};
    auto& written = inPlace ? block.channels : outputs;
    T* in[2] = {block.channels[0].data(), block.channels[1].data()};
    T* out[2] = {written[0].data(), written[1].data()};
    if constexpr (std::is_same_v<T, float>) {
        record->processReplacing(record, in, out, frames);
    } else {
        record->processDoubleReplacing(record, in, out, frames);
    }
    if (block.tame) {
        require(allFinite(written[0]) && allFinite(written[1]),
                "a block of finite input gives finite output");
    }
}

void requireParameterInRange(AEffect* record, VstInt32 index) {
    if (index >= 0 && index < record->numParams) {
        const float value = record->getParameter(record, index);
        require(value >= 0.0f && value <= 1.0f, "a parameter reads within [0, 1]");
    }
}

} // namespace

void runVstDispatcher(Input input) {
    FuzzBytes bytes(input);
    MemorySettingsStore settings;
    EffectHandle effect = makeEffect(settings);
    require(effect != nullptr, "the effect is created");
    AEffect* record = effect->getAeffect();
    while (!bytes.empty()) {
        switch (static_cast<VstStep>(bytes.choose(static_cast<std::size_t>(VstStep::Count)))) {
        case VstStep::Dispatch: {
            Call call;
            call.opcode = static_cast<VstInt32>(bytes.choose(kOpcodesTried));
            call.index = bytes.take<VstInt32>();
            call.value = static_cast<VstIntPtr>(bytes.take<std::int64_t>());
            call.opt = bytes.take<float>();
            if (call.opcode == effClose) {
                // The host lets go of the effect: the session ends.
                effect.reset();
                return;
            }
            dispatch(record, bytes, call);
            break;
        }
        case VstStep::SetParameter: {
            const VstInt32 index = bytes.take<std::int8_t>();
            record->setParameter(record, index, takeControlValue(bytes));
            requireParameterInRange(record, index);
            break;
        }
        case VstStep::GetParameter:
            requireParameterInRange(record, bytes.take<std::int8_t>());
            break;
        case VstStep::ProcessFloat:
            process<float>(record, bytes);
            break;
        default:
            process<double>(record, bytes);
            break;
        }
    }
}

} // namespace amberlow::fuzz
