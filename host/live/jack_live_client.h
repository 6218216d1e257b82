// The plug-in as a JACK client: two audio inputs and two outputs, processed on JACK's audio
// thread. The plug-in is told to expect blocks as large as any server's buffer, so a change of
// the buffer size needs nothing of it: suspending and resuming it would clear its detector and
// jump its gain while audio plays. A larger buffer than that, or a change of sample rate, is
// followed outside the process callback (the plug-in is suspended, set and resumed). The client
// records, for the thread that watches it, what the server reported: xruns and its own going
// away.
#pragma once

#include "host/live/jack_api.h"
#include "host/live/live_levels.h"
#include "host/plugin_activation.h"

#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

class HostedPlugin;

class JackLiveClient {
public:
    static constexpr int kChannels = 2;

    // A client named name on the running server (which the client never starts), not yet active;
    // null, with the reason in error, when there is none.
    static std::unique_ptr<JackLiveClient> open(const std::string& name, HostedPlugin& plugin,
                                                std::string& error);
    ~JackLiveClient();
    JackLiveClient(const JackLiveClient&) = delete;
    JackLiveClient& operator=(const JackLiveClient&) = delete;

    // Switches the plug-in on at the server's rate and buffer size and starts processing.
    bool activate(std::string& error);
    // Connects the inputs from sources and the outputs to destinations, in order (the first two
    // of each at most).
    bool connect(const std::vector<std::string>& sources,
                 const std::vector<std::string>& destinations, std::string& error);
    // The full names of the system's capture ports, or of its playback ports.
    std::vector<std::string> systemPorts(bool capture) const;

    // The name the server knows the client by (it may have added a number).
    std::string name() const;
    double sampleRate() const { return activation_.sampleRate(); }
    // The server's buffer size now, in frames.
    int bufferSize() const;
    // The frames processed so far, and the server's frame time at the first of them.
    long long framesProcessed() const { return framesProcessed_.load(std::memory_order_relaxed); }
    jack_nframes_t firstFrameTime() const {
        return firstFrameTime_.load(std::memory_order_relaxed);
    }
    LiveLevels::Reading levels() const { return levels_.latest(); }
    long xruns() const { return xruns_.load(std::memory_order_relaxed); }
    // Whether the server has closed the client, and the reason it gave.
    bool ended() const { return ended_.load(std::memory_order_acquire); }
    std::string endReason() const;

private:
    JackLiveClient(const JackApi& api, jack_client_t* client, HostedPlugin& plugin);

    static int process(jack_nframes_t frames, void* self);
    static int bufferSizeChanged(jack_nframes_t frames, void* self);
    static int sampleRateChanged(jack_nframes_t rate, void* self);
    static int xrun(void* self);
    static void portConnected(jack_port_id_t a, jack_port_id_t b, int connect, void* self);
    static void shutDown(jack_status_t status, const char* reason, void* self);

    // Runs change with the process callback kept out of the plug-in.
    template <typename Change> void whileHeld(Change change);
    // The plug-in hears the second input only while something is connected to it.
    void followSecondInput();

    const JackApi& api_;
    jack_client_t* client_;
    HostedPlugin& plugin_;
    PluginActivation activation_;
    std::array<jack_port_t*, kChannels> inputs_{};
    std::array<jack_port_t*, kChannels> outputs_{};
    LiveLevels levels_;
    bool active_ = false;
    // On the thread that hears of connections.
    int secondInputConnections_ = 0;

    // The process callback calls the plug-in only while ready_; busy_ while it is inside, so that
    // a change can wait for it to leave.
    std::atomic<bool> ready_ = false;
    std::atomic<bool> busy_ = false;
    std::atomic<long> xruns_ = 0;
    std::atomic<long long> framesProcessed_ = 0;
    std::atomic<jack_nframes_t> firstFrameTime_ = 0;
    std::atomic<bool> ended_ = false;
    std::array<char, 256> endReason_{};
};
