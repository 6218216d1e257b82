// A plug-in instance created through a binary's exported entry point, and the host side of its
// callback.
#pragma once

#include "host/plugin_library.h"
#include "plugin/vst_abi.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>

class HostedPlugin {
public:
    // Loads the binary and creates one instance; on failure answers null and sets error.
    static std::unique_ptr<HostedPlugin> load(const std::string& path, std::string& error);
    ~HostedPlugin();
    HostedPlugin(const HostedPlugin&) = delete;
    HostedPlugin& operator=(const HostedPlugin&) = delete;

    AEffect& record() { return *record_; }

    VstIntPtr dispatch(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0,
                       void* ptr = nullptr, float opt = 0.0f);
    // The text an opcode writes for an index.
    std::string text(VstInt32 opcode, VstInt32 index = 0);
    void setParameter(VstInt32 index, float value);
    float getParameter(VstInt32 index);

    // What the host answers when the plug-in asks whether its second input or output is
    // connected; the plug-in asks from its audio thread.
    void setSecondInputConnected(bool connected) {
        secondInputConnected_.store(connected, std::memory_order_relaxed);
    }
    void setSecondOutputConnected(bool connected) {
        secondOutputConnected_.store(connected, std::memory_order_relaxed);
    }
    // How the host answers the editor's requests to resize its window (width, height); without
    // one it says it cannot.
    void onSizeWindow(std::function<bool(int, int)> handler) { sizeWindow_ = std::move(handler); }

    // The entry point name used: "VSTPluginMain", or "main" for older binaries.
    const std::string& entryName() const { return entryName_; }

private:
    HostedPlugin(std::unique_ptr<PluginLibrary> library, AEffect* record, std::string entryName);
    bool secondPinConnected(bool input) const {
        return (input ? secondInputConnected_ : secondOutputConnected_)
            .load(std::memory_order_relaxed);
    }
    static VstIntPtr callback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                              void* ptr, float opt);

    std::unique_ptr<PluginLibrary> library_;
    AEffect* record_;
    std::string entryName_;
    std::atomic<bool> secondInputConnected_ = true;
    std::atomic<bool> secondOutputConnected_ = true;
    std::function<bool(int, int)> sizeWindow_;
};
