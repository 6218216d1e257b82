/*
 * Plays a stored interleaved stereo signal through a target JACK client and records what it sends
 * back, using two clients of its own: a player that feeds the target's in_N ports and a recorder
 * that reads its out_N ports. open must succeed before play. play sets go_; the player's process
 * callback then latches the server frame time of its first cycle and advances playedFrames_. The
 * recorder copies only cycles at or after that time, advancing recordedFrames_, and play polls
 * until the whole signal has come back. The control thread and both callbacks share state only
 * through atomics, except recorderCycle_, which only the recorder callback touches.
 */
#include "tests/live/jack_loop.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

// Long enough for the target to hear of its new connections before the signal starts: the notice
// reaches it on a thread of its own, which a loaded machine runs late (300 ms once fell short, and
// the tone's first blocks were compressed as if its second input were unconnected).
constexpr std::chrono::milliseconds kSettle{2000};
constexpr std::chrono::milliseconds kPoll{10};

// JackNoStartServer makes this fail, returning null and setting error, when no server is already
// running, instead of starting one.
jack_client_t* openClient(const char* name, std::string& error) {
    jack_client_t* client = jack_client_open(name, JackNoStartServer, nullptr);
    if (!client) {
        error = "no JACK server for the test client";
    }
    return client;
}

} // namespace

// The initializers read played_ after the move, so played_ must stay declared before recorded_ and
// frames_. recorded_ starts zeroed, so frames never recorded read as silence, and an odd trailing
// sample is dropped by the integer division.
JackLoop::JackLoop(std::vector<float> played)
    : played_(std::move(played)), recorded_(played_.size(), 0.0f),
      frames_(static_cast<long>(played_.size()) / kChannels) {}

// Each client is deactivated before it is closed, so its callback has stopped before the buffers
// it uses go away; clients a failed open left null are skipped.
JackLoop::~JackLoop() {
    for (jack_client_t* client : {player_, recorder_}) {
        if (client) {
            jack_deactivate(client);
            jack_client_close(client);
        }
    }
}

bool JackLoop::open(const std::string& target, std::string& error) {
    player_ = openClient("amberlow-test-player", error);
    // The recorder is opened only after the player, so error keeps the message of whichever open
    // failed; a player left open here is closed by the destructor.
    recorder_ = player_ ? openClient("amberlow-test-recorder", error) : nullptr;
    if (!recorder_) {
        return false;
    }
    for (int c = 0; c < kChannels; ++c) {
        const std::string number = std::to_string(c + 1);
        outputs_[c] = jack_port_register(player_, ("out_" + number).c_str(),
                                         JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
        inputs_[c] = jack_port_register(recorder_, ("in_" + number).c_str(),
                                        JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    }
    // JACK takes process callbacks only before activation; both callbacks get this object, which
    // must outlive the clients.
    jack_set_process_callback(player_, playCycle, this);
    jack_set_process_callback(recorder_, recordCycle, this);
    if (jack_activate(player_) != 0 || jack_activate(recorder_) != 0) {
        error = "the test clients did not start";
        return false;
    }
    // Ports are connected only after activation; with target "amberlow", out_1 goes to
    // "amberlow:in_1" and "amberlow:out_1" comes into in_1.
    for (int c = 0; c < kChannels; ++c) {
        const std::string number = std::to_string(c + 1);
        if (jack_connect(player_, jack_port_name(outputs_[c]),
                         (target + ":in_" + number).c_str()) != 0 ||
            jack_connect(recorder_, (target + ":out_" + number).c_str(),
                         jack_port_name(inputs_[c])) != 0) {
            error = "cannot connect the test clients to " + target;
            return false;
        }
    }
    std::this_thread::sleep_for(kSettle);
    return true;
}

// A negative resizeAt starts resized as true, so no resize is asked for. The check runs once per
// poll, so the change lands a poll or more after resizeAt; resizedAt_ keeps where the recorder
// actually saw it. There is no timeout.
bool JackLoop::play(long resizeAt, int resizeTo, std::string& error) {
    go_.store(true);
    bool resized = resizeAt < 0;
    while (recordedFrames_.load() < frames_) {
        if (!resized && playedFrames_.load() >= resizeAt) {
            resized = true;
            if (jack_set_buffer_size(player_, static_cast<jack_nframes_t>(resizeTo)) != 0) {
                error = "the server refused the buffer size " + std::to_string(resizeTo);
                return false;
            }
        }
        std::this_thread::sleep_for(kPoll);
    }
    return true;
}

// Outputs are zeroed every cycle, so the target hears silence before go_ and after the signal
// ends.
int JackLoop::playCycle(jack_nframes_t frames, void* self) {
    auto& loop = *static_cast<JackLoop*>(self);
    float* outputs[kChannels];
    for (int c = 0; c < kChannels; ++c) {
        outputs[c] = static_cast<float*>(jack_port_get_buffer(loop.outputs_[c], frames));
        std::fill_n(outputs[c], frames, 0.0f);
    }
    // startTime_ is stored before started_, so a recorder that sees started_ also sees the start
    // time.
    if (!loop.started_.load() && loop.go_.load()) {
        loop.startTime_.store(jack_last_frame_time(loop.player_));
        loop.started_.store(true);
    }
    if (!loop.started_.load()) {
        return 0;
    }
    const long start = loop.playedFrames_.load();
    // With frames_ 144000, start 143872 and a 256-frame cycle, count is 128 and the rest of the
    // cycle stays silent.
    const long count = std::clamp(loop.frames_ - start, 0L, static_cast<long>(frames));
    for (long i = 0; i < count; ++i) {
        for (int c = 0; c < kChannels; ++c) {
            outputs[c][i] = loop.played_[static_cast<std::size_t>((start + i) * kChannels + c)];
        }
    }
    loop.playedFrames_.store(start + count);
    return 0;
}

int JackLoop::recordCycle(jack_nframes_t frames, void* self) {
    // The unsigned difference wraps for earlier cycles: with startTime_ 1000, a recorder cycle at
    // 744 gives 2^32 − 256, which exceeds 2^31 and is skipped, while a cycle at 1000 gives 0 and
    // is copied.
    auto& loop = *static_cast<JackLoop*>(self);
    // Cycles before the player's first, including the one running as it began, bring nothing of
    // the signal back.
    if (!loop.started_.load() || static_cast<jack_nframes_t>(jack_last_frame_time(loop.recorder_) -
                                                             loop.startTime_.load()) > (1u << 31)) {
        return 0;
    }
    const long start = loop.recordedFrames_.load();
    // Only the first cycle whose length differs from the previous one's is kept. start > 0 skips
    // the first recorded cycle, whose recorderCycle_ is still 0.
    if (start > 0 && frames != loop.recorderCycle_ && loop.resizedAt_.load() < 0) {
        loop.resizedAt_.store(start);
    }
    loop.recorderCycle_ = frames;
    // Once the whole signal is in, count is 0 and later cycles copy nothing.
    const long count = std::clamp(loop.frames_ - start, 0L, static_cast<long>(frames));
    for (int c = 0; c < kChannels; ++c) {
        const auto* input =
            static_cast<const float*>(jack_port_get_buffer(loop.inputs_[c], frames));
        for (long i = 0; i < count; ++i) {
            loop.recorded_[static_cast<std::size_t>((start + i) * kChannels + c)] = input[i];
        }
    }
    loop.recordedFrames_.store(start + count);
    return 0;
}
