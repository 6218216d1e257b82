/*
 * Provides the fuzz targets' effects: a host callback answering only the version query, a deleter
 * closing an effect through its dispatcher, and a factory pairing them.
 */
#include "fuzz_host.h"

#include "plugin/audio_effect.h"
#include "plugin/plugin_main.h"

namespace amberlow::fuzz {

namespace {
constexpr VstIntPtr kHostVersion = 2400;
}

VstIntPtr quietHost(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
    // Every other opcode answers 0.
    return opcode == audioMasterVersion ? kHostVersion : 0;
}

void EffectCloser::operator()(AudioEffect* effect) const {
    AEffect* record = effect->getAeffect();
    record->dispatcher(record, effClose, 0, 0, nullptr, 0.0f);
}

EffectHandle makeEffect(SettingsStore& settings) {
    return EffectHandle(createEffect(quietHost, settings));
}

} // namespace amberlow::fuzz
