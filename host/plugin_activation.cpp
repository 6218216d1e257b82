/*
 * Keeps on_ in step with the plug-in. Every change of rate or block size goes through whileOff,
 * which switches the plug-in off, sends the value and switches it back on only if it was on. start
 * always ends with the plug-in on.
 */
#include "host/plugin_activation.h"

#include "host/hosted_plugin.h"

PluginActivation::PluginActivation(HostedPlugin& plugin, int channels) : plugin_(plugin) {
    VstSpeakerArrangement input{};
    VstSpeakerArrangement output{};
    input.numChannels = channels;
    output.numChannels = channels;
    // Both arrangements carry only a channel count.
    plugin_.dispatch(effSetSpeakerArrangement, 0, reinterpret_cast<VstIntPtr>(&input), &output);
    // A mono setup tells the plug-in its second input and output are unconnected.
    plugin_.setSecondInputConnected(channels > 1);
    plugin_.setSecondOutputConnected(channels > 1);
}

PluginActivation::~PluginActivation() {
    stop();
}

void PluginActivation::start(double sampleRate, int blockSize) {
    // Stopping first means start on a running plug-in still passes through off before the new
    // values are sent.
    stop();
    setSampleRate(sampleRate);
    setBlockSize(blockSize);
    switchTo(true);
}

void PluginActivation::stop() {
    if (on_) {
        switchTo(false);
    }
}

void PluginActivation::setSampleRate(double sampleRate) {
    whileOff([&] {
        sampleRate_ = sampleRate;
        plugin_.dispatch(effSetSampleRate, 0, 0, nullptr, static_cast<float>(sampleRate_));
    });
}

void PluginActivation::setBlockSize(int blockSize) {
    whileOff([&] {
        blockSize_ = blockSize;
        plugin_.dispatch(effSetBlockSize, 0, blockSize_);
    });
}

template <typename Change> void PluginActivation::whileOff(Change change) {
    const bool wasOn = on_;
    stop();
    change();
    if (wasOn) {
        switchTo(true);
    }
}

void PluginActivation::switchTo(bool on) {
    plugin_.dispatch(effMainsChanged, 0, on ? 1 : 0);
    on_ = on;
}
