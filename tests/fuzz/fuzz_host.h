// The host the fuzz targets create their effects with: it answers the version query, reports
// every pin connected and answers nothing else, so the effect runs as in a plain host.
#pragma once

#include "plugin/vst_abi.h"

#include <memory>

class AudioEffect;
class SettingsStore;

namespace amberlow::fuzz {

VstIntPtr quietHost(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                    float opt);

struct EffectCloser {
    void operator()(AudioEffect* effect) const;
};
using EffectHandle = std::unique_ptr<AudioEffect, EffectCloser>;

// A fresh effect keeping its memory slots and preferences in settings; closed through its
// dispatcher, as a host closes it.
EffectHandle makeEffect(SettingsStore& settings);

} // namespace amberlow::fuzz
