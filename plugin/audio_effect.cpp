/*
 * Implements the base effect behind the plug-in ABI record. The constructor fills the record with
 * default counts, flags and plain entry functions, each of which finds the effect from the record
 * and forwards to its virtual method. The dispatcher turns host opcodes into those virtual calls
 * and into requests to the optional editor, while callHost sends requests the other way through
 * the host callback. An effClose request is the effect's last, because it destroys the object.
 */
#include "plugin/audio_effect.h"

#include "plugin/aeff_editor.h"

namespace {

VstIntPtr dispatchEntry(AEffect* record, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                        void* ptr, float opt) {
    AudioEffect* effect = AudioEffect::fromRecord(record);
    // After close() has run, the effect deletes itself; the record lives inside the effect and
    // goes with it, so 1 is answered directly and neither is touched again.
    if (opcode == effClose) {
        effect->dispatcher(opcode, index, value, ptr, opt);
        delete effect;
        return 1;
    }
    return effect->dispatcher(opcode, index, value, ptr, opt);
}

void processEntry(AEffect* record, float** inputs, float** outputs, VstInt32 sampleFrames) {
    AudioEffect::fromRecord(record)->process(inputs, outputs, sampleFrames);
}

void processReplacingEntry(AEffect* record, float** inputs, float** outputs,
                           VstInt32 sampleFrames) {
    AudioEffect::fromRecord(record)->processReplacing(inputs, outputs, sampleFrames);
}

void processDoubleReplacingEntry(AEffect* record, double** inputs, double** outputs,
                                 VstInt32 sampleFrames) {
    AudioEffect::fromRecord(record)->processDoubleReplacing(inputs, outputs, sampleFrames);
}

void setParameterEntry(AEffect* record, VstInt32 index, float value) {
    AudioEffect::fromRecord(record)->setParameter(index, value);
}

float getParameterEntry(AEffect* record, VstInt32 index) {
    return AudioEffect::fromRecord(record)->getParameter(index);
}

} // namespace

// Defaults for a derived class to change: one input, two outputs, replacing processing, and object
// pointing at this effect.
AudioEffect::AudioEffect(audioMasterCallback host, VstInt32 numPrograms, VstInt32 numParams)
    : host_(host) {
    record_.magic = kEffectMagic;
    record_.dispatcher = dispatchEntry;
    record_.process = processEntry;
    record_.setParameter = setParameterEntry;
    record_.getParameter = getParameterEntry;
    record_.numPrograms = numPrograms;
    record_.numParams = numParams;
    record_.numInputs = 1;
    record_.numOutputs = 2;
    record_.flags = effFlagsCanReplacing;
    record_.ioRatio = 1.0f;
    record_.object = this;
    record_.uniqueID = fourCharCode("NoEf");
    record_.version = 1;
    record_.processReplacing = processReplacingEntry;
    record_.processDoubleReplacing = processDoubleReplacingEntry;
}

AudioEffect::~AudioEffect() = default;

void AudioEffect::setEditor(std::unique_ptr<AEffEditor> editor) {
    editor_ = std::move(editor);
    // The has-editor flag follows whether an editor is set, so passing null also clears it.
    setFlag(effFlagsHasEditor, editor_ != nullptr);
}

void AudioEffect::setFlag(VstInt32 flag, bool state) {
    if (state) {
        record_.flags |= flag;
    } else {
        record_.flags &= ~flag;
    }
}

VstIntPtr AudioEffect::callHost(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                float opt) {
    // Without a host callback, every request answers 0.
    return host_ ? host_(&record_, opcode, index, value, ptr, opt) : 0;
}

void AudioEffect::setParameterAutomated(VstInt32 index, float value) {
    setParameter(index, value);
    // The value goes to the host in opt, after the effect has taken it.
    callHost(audioMasterAutomate, index, 0, nullptr, value);
}

void AudioEffect::masterIdle() {
    callHost(audioMasterIdle);
}

bool AudioEffect::isInputConnected(VstInt32 input) {
    // A host answer of 0 counts as connected; value 0 asks about an input pin, and 1 about an
    // output pin.
    return callHost(audioMasterPinConnected, input, 0) == 0;
}

bool AudioEffect::isOutputConnected(VstInt32 output) {
    return callHost(audioMasterPinConnected, output, 1) == 0;
}

VstIntPtr AudioEffect::dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                  float opt) {
    char* text = static_cast<char*>(ptr);
    switch (opcode) {
    case effOpen:
        open();
        return 0;
    case effClose:
        close();
        return 0;
    case effSetProgram:
        // A program number outside 0 to numPrograms − 1 is ignored: with 16 programs, a value of
        // 16 or −1 changes nothing and the editor is not told.
        if (value >= 0 && value < record_.numPrograms) {
            if (editor_) {
                // The editor hears of the load before setProgram changes the effect's state.
                editor_->hostLoadsProgram();
            }
            setProgram(static_cast<VstInt32>(value));
        }
        return 0;
    case effGetProgram:
        return getProgram();
    case effSetProgramName:
        setProgramName(text);
        return 0;
    case effGetProgramName:
        getProgramName(text);
        return 0;
    case effGetParamLabel:
        getParameterLabel(index, text);
        return 0;
    case effGetParamDisplay:
        getParameterDisplay(index, text);
        return 0;
    case effGetParamName:
        getParameterName(index, text);
        return 0;
    case effSetSampleRate:
        setSampleRate(opt);
        return 0;
    case effSetBlockSize:
        setBlockSize(static_cast<VstInt32>(value));
        return 0;
    case effMainsChanged:
        // Only 0 suspends; any other value resumes.
        if (value == 0) {
            suspend();
        } else {
            resume();
        }
        return 0;
    case effEditGetRect:
        return editor_ && editor_->getRect(static_cast<ERect**>(ptr)) ? 1 : 0;
    case effEditOpen:
        return editor_ && editor_->open(ptr) ? 1 : 0;
    case effEditClose:
        if (editor_) {
            editor_->close();
        }
        return 0;
    case effEditIdle:
        if (editor_) {
            editor_->idle();
        }
        return 0;
    case effIdentify:
        return fourCharCode("NvEf");
    case effGetChunk:
        // A nonzero index is passed on as the flag, and the handler's answer goes back to the host
        // unchanged.
        return getChunk(static_cast<void**>(ptr), index != 0);
    case effSetChunk:
        return setChunk(ptr, static_cast<VstInt32>(value), index != 0);
    default:
        return 0;
    }
}
