/*
 * Answers the plug-in's host callback and logs what the editor reports. callback finds the
 * HostRecorder through the effect's user field and hands the call to answer. answer records
 * automation and begin and end gestures as words in events_ and counts idle requests, both guarded
 * by mutex_. takeEvents reads both under the same lock and clears them.
 */
#include "host_recorder.h"

#include "value_text.h"

#include <cstring>

namespace {

constexpr VstIntPtr kHostVstVersion = 2400;

} // namespace

VstIntPtr HostRecorder::callback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                                 void* ptr, float opt) {
    // Before user is set, and while effect is null, calls get only the host version, 0 for
    // anything else, and nothing is recorded.
    auto* self = effect ? static_cast<HostRecorder*>(effect->user) : nullptr;
    if (!self) {
        return opcode == audioMasterVersion ? kHostVstVersion : 0;
    }
    return self->answer(opcode, index, value, ptr, opt);
}

VstIntPtr HostRecorder::answer(VstInt32 opcode, VstInt32 index, VstIntPtr value, const void* ptr,
                               float opt) {
    switch (opcode) {
    case audioMasterVersion:
        return kHostVstVersion;
    case audioMasterAutomate:
        // The word carries the index and the formatted value, e.g. automate:5:0.525.
        record("automate:" + std::to_string(index) + ":" + valueText(opt));
        return 0;
    case audioMasterBeginEdit:
        record("begin:" + std::to_string(index));
        return 1;
    case audioMasterEndEdit:
        record("end:" + std::to_string(index));
        return 1;
    case audioMasterIdle: {
        {
            // The lock is released before idleHandler_ runs, so a handler that leads the plug-in
            // to ask for idle again does not block on mutex_.
            std::lock_guard lock(mutex_);
            ++idleRequests_;
        }
        if (idleHandler_) {
            idleHandler_();
        }
        return 1;
    }
    case audioMasterCanDo:
        // Only "sizeWindow" is claimed, and not in unknown mode; refuse still answers 1 here, so
        // the editor asks and sizeWindow then turns it down.
        return ptr && sizing_ != Sizing::unknown &&
               std::strcmp(static_cast<const char*>(ptr), "sizeWindow") == 0;
    case audioMasterSizeWindow:
        // index carries the width and value the height.
        return sizeWindow(index, static_cast<int>(value));
    default:
        // Pins are connected (0), and nothing else is offered.
        return 0;
    }
}

VstIntPtr HostRecorder::sizeWindow(int width, int height) const {
    // The answer is 1 only in follow mode with a handler that reports success; refuse and a
    // missing handler answer 0.
    return sizing_ == Sizing::follow && sizeHandler_ && sizeHandler_(width, height);
}

void HostRecorder::record(const std::string& word) {
    std::lock_guard lock(mutex_);
    // Words are separated by single spaces, with none before the first.
    if (!events_.empty()) {
        events_ += ' ';
    }
    events_ += word;
}

std::string HostRecorder::takeEvents() {
    std::lock_guard lock(mutex_);
    // An answer reads like idle=2 begin:5 automate:5:0.525 end:5, or just idle=0 when nothing
    // happened.
    std::string result = "idle=" + std::to_string(idleRequests_);
    if (!events_.empty()) {
        result += ' ' + events_;
    }
    events_.clear();
    idleRequests_ = 0;
    return result;
}
