// The editor as the effect sees it: the requests the host forwards through the dispatcher, and the
// notifications the effect sends when its state changes. Every operation has a harmless default.
#pragma once

#include "plugin/snapshot_request.h"
#include "plugin/vst_abi.h"

#include <cstdint>

class AudioEffect;

class AEffEditor {
public:
    explicit AEffEditor(AudioEffect* effect) : effect_(effect) {}
    virtual ~AEffEditor() = default;
    AEffEditor(const AEffEditor&) = delete;
    AEffEditor& operator=(const AEffEditor&) = delete;

    virtual AudioEffect* getEffect() const { return effect_; }
    virtual bool getRect(ERect** rect) {
        *rect = nullptr;
        return false;
    }
    // parent is the host's window the editor opens in.
    virtual bool open(void* parent) {
        systemWindow_ = parent;
        return false;
    }
    virtual void close() { systemWindow_ = nullptr; }
    virtual bool isOpen() const { return systemWindow_ != nullptr; }
    virtual void idle() {}
    virtual bool onKeyDown(VstKeyCode&) { return false; }
    virtual bool onKeyUp(VstKeyCode&) { return false; }
    virtual bool onWheel(float) { return false; }
    virtual bool setKnobMode(int) { return false; }

    // The effect's state changed: a parameter (from any source), the meter's rest, a name.
    // The first two may come from any thread.
    virtual void setParameter(int, float) {}
    virtual void resetMeter() {}
    virtual void programNameChanged(const char*) {}
    // The host renames the program, from whatever thread it likes. True when the editor took
    // the rename over (applied it, or kept it for its own thread); false leaves it to the effect.
    virtual bool takeHostRename(const char*) { return false; }
    // The host is about to load a program.
    virtual void hostLoadsProgram() {}

    // Writes what the open editor window shows to a PNG file, where the window system lets the
    // plug-in read its own window back; false otherwise.
    virtual bool writeSnapshot(const SnapshotRequest&) { return false; }
    // Shows the editor at percent of its own size from now on (an open window reopens at it);
    // false for a size the editor does not offer.
    virtual bool showAtSize(std::int32_t) { return false; }

private:
    AudioEffect* effect_;
    void* systemWindow_ = nullptr;
};
