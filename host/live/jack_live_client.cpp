/*
 * Runs the hosted plug-in as a JACK client with kChannels input ports and kChannels output ports.
 * open loads the JACK library, opens a client without starting a server, registers the ports and
 * installs the callbacks. activate prepares the plug-in and then starts the client, and connect
 * links ports by name. JACK's process thread runs the plug-in, while the notification callbacks
 * change the block size or sample rate inside whileHeld. That handshake on ready_ and busy_ keeps
 * processing and reconfiguration from overlapping. Frame, xrun and end-of-session state cross
 * between threads through atomics.
 */
#include "host/live/jack_live_client.h"

#include "host/hosted_plugin.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>

namespace {

constexpr const char* kInputNames[] = {"in_1", "in_2"};
constexpr const char* kOutputNames[] = {"out_1", "out_2"};
// The largest buffer JACK 2 and PipeWire offer: the plug-in is prepared for blocks this large from
// the start.
constexpr int kLargestUsualBuffer = 8192;
// The terminal's display shows levels over windows of this length.
constexpr double kLevelWindowSeconds = 0.1;

// For example, at 48000 Hz the level window is 4800 samples.
long levelWindow(double sampleRate) {
    return static_cast<long>(sampleRate * kLevelWindowSeconds);
}

} // namespace

std::unique_ptr<JackLiveClient> JackLiveClient::open(const std::string& name, HostedPlugin& plugin,
                                                     std::string& error) {
    const JackApi* jack = JackApi::load(error);
    if (!jack) {
        return nullptr;
    }
    jack_status_t status{};
    // JackNoStartServer makes the open fail instead of launching a server. The status bits then
    // tell a missing server from a refusal.
    jack_client_t* client = jack->jack_client_open(name.c_str(), JackNoStartServer, &status);
    if (!client) {
        error = (status & JackServerFailed) ? "no JACK server is running (start one first)"
                                            : "the JACK server refused the client '" + name + "'";
        return nullptr;
    }
    // The client is wrapped before the ports are registered, so an early return below closes it
    // through the destructor. active_ is still false there, so no deactivate is sent.
    std::unique_ptr<JackLiveClient> live(new JackLiveClient(*jack, client, plugin));
    const JackApi& api = live->api_;
    for (int c = 0; c < kChannels; ++c) {
        live->inputs_[c] = api.jack_port_register(client, kInputNames[c], JACK_DEFAULT_AUDIO_TYPE,
                                                  JackPortIsInput, 0);
        live->outputs_[c] = api.jack_port_register(client, kOutputNames[c], JACK_DEFAULT_AUDIO_TYPE,
                                                   JackPortIsOutput, 0);
        if (!live->inputs_[c] || !live->outputs_[c]) {
            error = "the JACK server refused the client's ports";
            return nullptr;
        }
    }
    // JACK keeps this pointer until the client is closed in the destructor. The object is on the
    // heap, so the pointer stays valid while it lives.
    JackLiveClient* self = live.get();
    api.jack_set_process_callback(client, process, self);
    api.jack_set_buffer_size_callback(client, bufferSizeChanged, self);
    api.jack_set_sample_rate_callback(client, sampleRateChanged, self);
    api.jack_set_xrun_callback(client, xrun, self);
    api.jack_set_port_connect_callback(client, portConnected, self);
    api.jack_on_info_shutdown(client, shutDown, self);
    return live;
}

JackLiveClient::JackLiveClient(const JackApi& api, jack_client_t* client, HostedPlugin& plugin)
    : api_(api), client_(client), plugin_(plugin), activation_(plugin, kChannels) {}

JackLiveClient::~JackLiveClient() {
    if (active_ && !ended()) {
        api_.jack_deactivate(client_);
    }
    api_.jack_client_close(client_);
}

bool JackLiveClient::activate(std::string& error) {
    const double rate = api_.jack_get_sample_rate(client_);
    // The plug-in is prepared for at least 8192 frames. For example, a server buffer of 256 is
    // prepared as 8192, and one of 16384 as 16384, so later growth up to that size needs no
    // re-preparation.
    activation_.start(rate, std::max(bufferSize(), kLargestUsualBuffer));
    levels_.setWindow(levelWindow(rate));
    // Before any connection notice the count is 0, so the plug-in starts out told that its second
    // input is unplugged.
    followSecondInput();
    // ready_ is set before the server can call process, so the very first block already runs the
    // plug-in.
    ready_.store(true);
    if (api_.jack_activate(client_) != 0) {
        error = "the JACK server did not start the client";
        return false;
    }
    active_ = true;
    return true;
}

std::vector<std::string> JackLiveClient::systemPorts(bool capture) const {
    std::vector<std::string> names;
    // Capture ports are the system's outputs, playback ports its inputs.
    const unsigned long direction = capture ? JackPortIsOutput : JackPortIsInput;
    // jack_get_ports gives null when nothing matches, which leaves the list empty. Otherwise the
    // null-terminated array is copied and then released with jack_free.
    if (const char** ports = api_.jack_get_ports(client_, nullptr, JACK_DEFAULT_AUDIO_TYPE,
                                                 JackPortIsPhysical | direction)) {
        for (const char** port = ports; *port; ++port) {
            names.emplace_back(*port);
        }
        api_.jack_free(ports);
    }
    return names;
}

bool JackLiveClient::connect(const std::vector<std::string>& sources,
                             const std::vector<std::string>& destinations, std::string& error) {
    const auto join = [&](const std::string& from, const std::string& to) {
        const int result = api_.jack_connect(client_, from.c_str(), to.c_str());
        // EEXIST means the ports were already connected, so repeating a connect succeeds.
        if (result != 0 && result != EEXIST) {
            error = "cannot connect " + from + " to " + to;
            return false;
        }
        return true;
    };
    // Names beyond kChannels are ignored. With fewer names, the remaining ports stay unconnected.
    for (std::size_t c = 0; c < std::min<std::size_t>(sources.size(), kChannels); ++c) {
        if (!join(sources[c], api_.jack_port_name(inputs_[c]))) {
            return false;
        }
    }
    for (std::size_t c = 0; c < std::min<std::size_t>(destinations.size(), kChannels); ++c) {
        if (!join(api_.jack_port_name(outputs_[c]), destinations[c])) {
            return false;
        }
    }
    return true;
}

int JackLiveClient::bufferSize() const {
    return static_cast<int>(api_.jack_get_buffer_size(client_));
}

std::string JackLiveClient::name() const {
    return api_.jack_get_client_name(client_);
}

std::string JackLiveClient::endReason() const {
    // shutDown writes the text before it publishes ended_, so the text is read only once ended()
    // is true.
    return ended() ? std::string(endReason_.data()) : std::string();
}

int JackLiveClient::process(jack_nframes_t frames, void* self) {
    auto& live = *static_cast<JackLiveClient*>(self);
    float* inputs[kChannels];
    float* outputs[kChannels];
    for (int c = 0; c < kChannels; ++c) {
        inputs[c] = static_cast<float*>(live.api_.jack_port_get_buffer(live.inputs_[c], frames));
        outputs[c] = static_cast<float*>(live.api_.jack_port_get_buffer(live.outputs_[c], frames));
    }
    // busy_ is set with sequential consistency before ready_ is read. This pairs with whileHeld,
    // so the two threads cannot both go ahead.
    live.busy_.store(true);
    if (live.ready_.load()) {
        AEffect& record = live.plugin_.record();
        record.processReplacing(&record, inputs, outputs, static_cast<VstInt32>(frames));
        live.levels_.add(inputs, outputs, frames);
        // The frame time of the first processed block is recorded once, while the count is still
        // 0.
        if (live.framesProcessed_.load(std::memory_order_relaxed) == 0) {
            live.firstFrameTime_.store(live.api_.jack_last_frame_time(live.client_),
                                       std::memory_order_relaxed);
        }
        live.framesProcessed_.fetch_add(frames, std::memory_order_relaxed);
    } else {
        // While the client is held, or not yet ready, inputs are ignored and the outputs carry
        // silence.
        for (float* output : outputs) {
            std::fill_n(output, frames, 0.0f);
        }
    }
    // Clearing busy_ lets a waiting whileHeld carry on with its change.
    live.busy_.store(false, std::memory_order_release);
    return 0;
}

template <typename Change> void JackLiveClient::whileHeld(Change change) {
    // Sequentially consistent with the process callback's flags: either it sees ready_ cleared,
    // or this sees it busy and waits for it to leave.
    ready_.store(false);
    // Waits for a block already in progress, which must have read ready_ before it was cleared, to
    // finish.
    while (busy_.load()) {
        std::this_thread::yield();
    }
    change();
    ready_.store(true);
}

int JackLiveClient::bufferSizeChanged(jack_nframes_t frames, void* self) {
    auto& live = *static_cast<JackLiveClient*>(self);
    // Only growth past the prepared size re-prepares the plug-in. A smaller buffer fits the
    // existing preparation.
    if (static_cast<int>(frames) > live.activation_.blockSize()) {
        live.whileHeld([&] { live.activation_.setBlockSize(static_cast<int>(frames)); });
    }
    return 0;
}

int JackLiveClient::sampleRateChanged(jack_nframes_t rate, void* self) {
    auto& live = *static_cast<JackLiveClient*>(self);
    if (static_cast<double>(rate) != live.activation_.sampleRate()) {
        live.whileHeld([&] {
            live.activation_.setSampleRate(rate);
            // The level window is resized together with the rate, so the windows stay
            // kLevelWindowSeconds long.
            live.levels_.setWindow(levelWindow(rate));
        });
    }
    return 0;
}

int JackLiveClient::xrun(void* self) {
    static_cast<JackLiveClient*>(self)->xruns_.fetch_add(1, std::memory_order_relaxed);
    return 0;
}

void JackLiveClient::portConnected(jack_port_id_t a, jack_port_id_t b, int connect, void* self) {
    auto& live = *static_cast<JackLiveClient*>(self);
    // Counted from the notices rather than asked of the server, whose answer may not show a
    // connection yet when its notice comes.
    jack_port_t* secondInput = live.inputs_[1];
    // The second input may be either end of the connection, so both port ids are checked.
    if (live.api_.jack_port_by_id(live.client_, a) == secondInput ||
        live.api_.jack_port_by_id(live.client_, b) == secondInput) {
        // Each connect notice adds one and each disconnect subtracts one. The plug-in is told the
        // second input is connected only while the count is above zero.
        live.secondInputConnections_ += connect ? 1 : -1;
        live.followSecondInput();
    }
}

void JackLiveClient::followSecondInput() {
    plugin_.setSecondInputConnected(secondInputConnections_ > 0);
}

void JackLiveClient::shutDown(jack_status_t, const char* reason, void* self) {
    auto& live = *static_cast<JackLiveClient*>(self);
    // At most size-1 bytes are copied, so this call never writes the last byte. A null reason is
    // stored as empty text.
    std::strncpy(live.endReason_.data(), reason ? reason : "", live.endReason_.size() - 1);
    // The release store publishes the copied text to a thread that reads ended_ with acquire.
    live.ended_.store(true, std::memory_order_release);
}
