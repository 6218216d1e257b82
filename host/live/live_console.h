// What the terminal shows while the plug-in runs live: a line of input level, gain reduction and
// output level, rewritten a few times a second when standard output is a terminal, and a line on
// standard error for each new burst of xruns.
#pragma once

#include <chrono>

class HostedPlugin;
class JackLiveClient;

class LiveConsole {
public:
    explicit LiveConsole(bool quiet);
    ~LiveConsole();
    LiveConsole(const LiveConsole&) = delete;
    LiveConsole& operator=(const LiveConsole&) = delete;

    // Called often; shows what changed since the last refresh, at most a few times a second.
    void update(const JackLiveClient& client, HostedPlugin& plugin);

private:
    void endLine();

    bool showLevels_;
    bool lineShown_ = false;
    long xrunsReported_ = 0;
    std::chrono::steady_clock::time_point nextRefresh_{};
    std::chrono::steady_clock::time_point nextXrunReport_{};
};
