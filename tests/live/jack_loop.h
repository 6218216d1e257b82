// Plays a signal into a JACK client's inputs and records its outputs, as two clients of its own
// (a player before the target and a recorder after it, so all three run in the same cycle and
// the recording lines up with what was played frame for frame).
#pragma once

#include <jack/jack.h>

#include <atomic>
#include <string>
#include <vector>

class JackLoop {
public:
    static constexpr int kChannels = 2;

    // played holds interleaved stereo frames.
    explicit JackLoop(std::vector<float> played);
    ~JackLoop();
    JackLoop(const JackLoop&) = delete;
    JackLoop& operator=(const JackLoop&) = delete;

    // Opens both clients and connects them to target's in_N and out_N ports.
    bool open(const std::string& target, std::string& error);
    // Plays from the next cycle; resizeAt frames into it (if not negative) asks the server for
    // resizeTo frames per cycle. Waits until the whole signal has been recorded.
    bool play(long resizeAt, int resizeTo, std::string& error);

    const std::vector<float>& played() const { return played_; }
    // What came back, interleaved, as long as played.
    const std::vector<float>& recorded() const { return recorded_; }
    // The frame of the recording where the first cycle of another buffer size began, or -1.
    long resizedAt() const { return resizedAt_.load(); }
    // The server's frame time at the first frame played.
    jack_nframes_t startTime() const { return startTime_.load(); }

private:
    static int playCycle(jack_nframes_t frames, void* self);
    static int recordCycle(jack_nframes_t frames, void* self);

    std::vector<float> played_;
    std::vector<float> recorded_;
    long frames_;
    jack_client_t* player_ = nullptr;
    jack_client_t* recorder_ = nullptr;
    jack_port_t* outputs_[kChannels] = {};
    jack_port_t* inputs_[kChannels] = {};
    // The cycle (by its first frame's time) in which the player began, once it has.
    std::atomic<bool> go_ = false;
    std::atomic<bool> started_ = false;
    std::atomic<jack_nframes_t> startTime_ = 0;
    std::atomic<long> playedFrames_ = 0;
    std::atomic<long> recordedFrames_ = 0;
    std::atomic<long> resizedAt_ = -1;
    jack_nframes_t recorderCycle_ = 0;
};
