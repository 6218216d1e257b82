/*
 * Extends the base dispatcher with the later opcodes. A request whose ptr or second address is
 * null is answered 0 before any handler runs. The opcodes it handles go to virtual methods or to
 * the editor, a group of others gets a fixed answer, and anything else falls through to the base
 * dispatcher. Host callbacks for edits, display updates, window sizing and event requests are
 * wrapped here too, each reporting whether the host answered nonzero.
 */
#include "plugin/audio_effect_x.h"

#include "plugin/aeff_editor.h"

namespace {

// Requests whose ptr the effect reads or writes. Hosts may pass null with any opcode; such a
// request is answered 0 and changes nothing.
bool readsOrWritesPtr(VstInt32 opcode) {
    switch (opcode) {
    case effSetProgramName:
    case effGetProgramName:
    case effGetParamLabel:
    case effGetParamDisplay:
    case effGetParamName:
    case effEditGetRect:
    case effGetChunk:
    case effSetChunk:
    case effGetProgramNameIndexed:
    case effGetInputProperties:
    case effGetOutputProperties:
    case effSetSpeakerArrangement:
    case effGetEffectName:
    case effGetVendorString:
    case effGetProductString:
    case effCanDo:
    case effGetSpeakerArrangement:
        return true;
    default:
        return false;
    }
}

// The two arrangement requests carry a second address in value.
bool readsOrWritesValue(VstInt32 opcode) {
    return opcode == effSetSpeakerArrangement || opcode == effGetSpeakerArrangement;
}

// The modifier bits come as a float. One that no 32-bit integer holds (a NaN, an infinity, a huge
// value) carries no modifier: converting it would be undefined.
unsigned char modifierFrom(float opt) {
    constexpr float kIntegerRange = 2147483648.0f;
    // Written as a negated range test so that a NaN, which fails every comparison, also lands
    // here.
    if (!(opt > -kIntegerRange && opt < kIntegerRange)) {
        return 0;
    }
    // Only the low byte is kept: opt 261.0 gives modifier 5.
    return static_cast<unsigned char>(static_cast<VstInt32>(opt) & 0xFF);
}

VstKeyCode keyCodeFrom(VstInt32 index, VstIntPtr value, float opt) {
    VstKeyCode key{};
    key.character = index;
    // virt takes the low byte of value, while character takes index whole.
    key.virt = static_cast<unsigned char>(value & 0xFF);
    key.modifier = modifierFrom(opt);
    return key;
}

} // namespace

VstIntPtr AudioEffectX::dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                   float opt) {
    // Answering 0 here means that every handler reached with one of these opcodes, including those
    // of the base dispatcher, gets a non-null ptr, and the two arrangement handlers also get a
    // nonzero value.
    if ((readsOrWritesPtr(opcode) && ptr == nullptr) ||
        (readsOrWritesValue(opcode) && value == 0)) {
        return 0;
    }
    char* text = static_cast<char*>(ptr);
    // Read once here; each editor case tests it for null itself.
    AEffEditor* editor = getEditor();
    switch (opcode) {
    case effProcessEvents:
        return processEvents(ptr);
    case effCanBeAutomated:
        return canParameterBeAutomated(index) ? 1 : 0;
    case effString2Parameter:
        return string2parameter(index, text) ? 1 : 0;
    case effGetProgramNameIndexed:
        // value is passed as the first argument and index as the second.
        return getProgramNameIndexed(static_cast<VstInt32>(value), index, text) ? 1 : 0;
    case effGetInputProperties:
        return getInputProperties(index, static_cast<VstPinProperties*>(ptr)) ? 1 : 0;
    case effGetOutputProperties:
        return getOutputProperties(index, static_cast<VstPinProperties*>(ptr)) ? 1 : 0;
    case effGetPlugCategory:
        return getPlugCategory();
    // These opcodes get a fixed answer without reaching any overridable handler.
    case effOfflineNotify:
    case effOfflinePrepare:
    case effOfflineRun:
    case effProcessVarIo:
        return 0;
    case effSetSpeakerArrangement:
        return setSpeakerArrangement(reinterpret_cast<VstSpeakerArrangement*>(value),
                                     static_cast<VstSpeakerArrangement*>(ptr))
                   ? 1
                   : 0;
    case effSetBypass:
        return setBypass(value != 0) ? 1 : 0;
    case effGetEffectName:
        return getEffectName(text) ? 1 : 0;
    case effGetVendorString:
        return getVendorString(text) ? 1 : 0;
    case effGetProductString:
        return getProductString(text) ? 1 : 0;
    case effGetVendorVersion:
        return getVendorVersion();
    case effVendorSpecific:
        return vendorSpecific(index, value, ptr, opt);
    case effCanDo:
        return canDo(text);
    case effGetTailSize:
        return getTailSize();
    case effGetParameterProperties:
        return 0;
    case effGetVstVersion:
        return getVstVersion();
    case effEditKeyDown:
    case effEditKeyUp: {
        if (!editor) {
            return 0;
        }
        VstKeyCode key = keyCodeFrom(index, value, opt);
        // The same key record goes to onKeyDown or onKeyUp depending on the opcode, and 1 tells
        // the host that the editor used the key.
        const bool used = opcode == effEditKeyDown ? editor->onKeyDown(key) : editor->onKeyUp(key);
        return used ? 1 : 0;
    }
    case effSetEditKnobMode:
        return editor && editor->setKnobMode(static_cast<int>(value)) ? 1 : 0;
    case effGetCurrentMidiProgram:
        // Answered −1 for every request, not 0 like the fixed cases around it.
        return -1;
    case effGetMidiProgramName:
    case effGetMidiProgramCategory:
    case effHasMidiProgramsChanged:
    case effGetMidiKeyName:
    case effBeginSetProgram:
    case effEndSetProgram:
        return 0;
    case effGetSpeakerArrangement:
        // Both addresses point at pointer slots for the handler to fill; the host always gets 0,
        // whatever the handler answers.
        getSpeakerArrangement(reinterpret_cast<VstSpeakerArrangement**>(value),
                              static_cast<VstSpeakerArrangement**>(ptr));
        return 0;
    case effShellGetNextPlugin:
    case effStartProcess:
    case effStopProcess:
        return 0;
    case effSetTotalSampleToProcess:
        // The frame count is answered back unchanged.
        return value;
    case effSetPanLaw:
    case effBeginLoadBank:
    case effBeginLoadProgram:
    case effSetProcessPrecision:
    case effGetNumMidiInputChannels:
    case effGetNumMidiOutputChannels:
        return 0;
    default:
        return AudioEffect::dispatcher(opcode, index, value, ptr, opt);
    }
}

void AudioEffectX::resume() {
    // Events are requested from the host when canDo answers exactly 1 to receiveVstMidiEvent, or
    // when the record carries the synth flag.
    if (canDo("receiveVstMidiEvent") == 1 || isSynth()) {
        wantEvents();
    }
}

// By default both slots are cleared and false is answered, so the host reads no arrangement.
bool AudioEffectX::getSpeakerArrangement(VstSpeakerArrangement** input,
                                         VstSpeakerArrangement** output) {
    *input = nullptr;
    *output = nullptr;
    return false;
}

bool AudioEffectX::isSynth() const {
    return (getAeffect()->flags & effFlagsIsSynth) != 0;
}

bool AudioEffectX::beginEdit(VstInt32 index) {
    return callHost(audioMasterBeginEdit, index) != 0;
}

bool AudioEffectX::endEdit(VstInt32 index) {
    return callHost(audioMasterEndEdit, index) != 0;
}

bool AudioEffectX::updateDisplay() {
    return callHost(audioMasterUpdateDisplay) != 0;
}

bool AudioEffectX::canHostDo(const char* text) {
    return callHost(audioMasterCanDo, 0, 0, const_cast<char*>(text)) != 0;
}

bool AudioEffectX::sizeWindow(VstInt32 width, VstInt32 height) {
    return callHost(audioMasterSizeWindow, width, height) != 0;
}

bool AudioEffectX::wantEvents() {
    // The request is sent with value 1, and the answer counts as granted when it is nonzero.
    return callHost(audioMasterWantMidi, 0, 1) != 0;
}
