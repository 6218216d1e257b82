// The host's audio thread: feeds the effect a loud tone in real-time-sized blocks, so that the
// compressor works and the editor's meter moves while the window is open.
#pragma once

#include "plugin/vst_abi.h"

#include <atomic>
#include <thread>

class AudioFeed {
public:
    explicit AudioFeed(AEffect& effect) : effect_(effect) {}
    ~AudioFeed() { stop(); }
    AudioFeed(const AudioFeed&) = delete;
    AudioFeed& operator=(const AudioFeed&) = delete;

    // Resumes the effect and starts processing; does nothing while already running.
    void start();
    // Stops processing and suspends the effect, which rests its meter.
    void stop();

private:
    void run();

    AEffect& effect_;
    std::thread thread_;
    std::atomic<bool> running_{false};
};
