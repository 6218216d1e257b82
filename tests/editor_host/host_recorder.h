// The host side of the plug-in's callback: answers what a DAW answers and records what the editor
// reports (edit gestures, automation, idle requests), so a test driver can read it back. Asked to
// size the editor's window, it follows, refuses, or does not know the request at all.
#pragma once

#include "plugin/vst_abi.h"

#include <functional>
#include <mutex>
#include <string>

class HostRecorder {
public:
    // The callback handed to the entry point. The effect's record must carry the recorder in its
    // `user` field once created; before that only the version query arrives.
    static VstIntPtr callback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                              void* ptr, float opt);

    // What the host does when the plug-in asks for idle time from inside its own loops.
    void onIdleRequest(std::function<void()> handler) { idleHandler_ = std::move(handler); }

    // How the host meets a request for another window size (width, height of the editor): it
    // follows (answering whether the window took that size), says it can but refuses, or answers
    // that it cannot.
    enum class Sizing { follow, refuse, unknown };
    void setSizing(Sizing sizing) { sizing_ = sizing; }
    void onSizeRequest(std::function<bool(int, int)> handler) { sizeHandler_ = std::move(handler); }

    // The gestures and values seen since the last call, oldest first, as space-separated words
    // ("begin:5 automate:5:0.525 end:5"), and the number of idle requests; both start again.
    std::string takeEvents();

private:
    VstIntPtr answer(VstInt32 opcode, VstInt32 index, VstIntPtr value, const void* ptr, float opt);
    VstIntPtr sizeWindow(int width, int height) const;
    void record(const std::string& word);

    std::mutex mutex_;
    std::string events_;
    long idleRequests_ = 0;
    std::function<void()> idleHandler_;
    Sizing sizing_ = Sizing::follow;
    std::function<bool(int, int)> sizeHandler_;
};
