/*
 * Loads a plug-in binary, finds its exported entry point and wraps the effect it creates. All
 * later calls go through the effect record's function pointers. The static callback answers the
 * plug-in's host requests and finds its wrapper through the record's user field. That field is set
 * only after the entry point returns, so requests that arrive before it is set have no wrapper and
 * get the default answers. The destructor sends effClose while the library is still loaded:
 * library_ is the first member declared, so it is destroyed last.
 */
#include "host/hosted_plugin.h"

#include <string_view>

namespace {

using EntryPoint = AEffect* (*)(audioMasterCallback);

// This is the answer given to audioMasterVersion.
constexpr VstIntPtr kHostVstVersion = 2400;

} // namespace

std::unique_ptr<HostedPlugin> HostedPlugin::load(const std::string& path, std::string& error) {
    std::unique_ptr<PluginLibrary> library = PluginLibrary::load(path, error);
    if (!library) {
        return nullptr;
    }
    // The plug-in is looked up under "VSTPluginMain" first, and under "main" only when that name
    // is not exported.
    std::string entryName = "VSTPluginMain";
    void* entry = library->symbol(entryName.c_str());
    if (!entry) {
        entryName = "main";
        entry = library->symbol(entryName.c_str());
    }
    if (!entry) {
        error = path + " exports no plug-in entry point";
        return nullptr;
    }
    AEffect* record = reinterpret_cast<EntryPoint>(entry)(callback);
    // The magic number check rejects an entry point that returns something other than an effect
    // record.
    if (!record || record->magic != kEffectMagic) {
        error = path + " did not create an effect";
        return nullptr;
    }
    std::unique_ptr<HostedPlugin> plugin(
        new HostedPlugin(std::move(library), record, std::move(entryName)));
    // From this point the callback can find this wrapper and answer the pin, can-do and resize
    // requests from its state.
    record->user = plugin.get();
    return plugin;
}

HostedPlugin::HostedPlugin(std::unique_ptr<PluginLibrary> library, AEffect* record,
                           std::string entryName)
    : library_(std::move(library)), record_(record), entryName_(std::move(entryName)) {}

HostedPlugin::~HostedPlugin() {
    dispatch(effClose);
}

VstIntPtr HostedPlugin::dispatch(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                 float opt) {
    return record_->dispatcher(record_, opcode, index, value, ptr, opt);
}

std::string HostedPlugin::text(VstInt32 opcode, VstInt32 index) {
    // The buffer is zero-initialised, so an opcode that writes nothing yields an empty string. The
    // text is cut at 256 bytes.
    char buffer[256] = {};
    dispatch(opcode, index, 0, buffer);
    return buffer;
}

void HostedPlugin::setParameter(VstInt32 index, float value) {
    record_->setParameter(record_, index, value);
}

float HostedPlugin::getParameter(VstInt32 index) {
    return record_->getParameter(record_, index);
}

VstIntPtr HostedPlugin::callback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                                 void* ptr, float) {
    // With no effect pointer there is no wrapper, and every request below falls back to the answer
    // 0.
    const HostedPlugin* self = effect ? static_cast<const HostedPlugin*>(effect->user) : nullptr;
    switch (opcode) {
    case audioMasterVersion:
        return kHostVstVersion;
    case audioMasterPinConnected:
        // 0 answers "connected"; value tells an input (0) from an output.
        return index == 1 && self && !self->secondPinConnected(value == 0) ? 1 : 0;
    case audioMasterCanDo:
        // The host claims it can resize the window only while a resize handler is set. Any other
        // can-do string gets 0.
        return self && self->sizeWindow_ && ptr &&
                       std::string_view(static_cast<const char*>(ptr)) == "sizeWindow"
                   ? 1
                   : 0;
    case audioMasterSizeWindow:
        // index carries the width and value the height. The handler's bool becomes the 1 or 0
        // answer.
        return self && self->sizeWindow_ && self->sizeWindow_(index, static_cast<int>(value)) ? 1
                                                                                              : 0;
    default:
        return 0;
    }
}
