/*
 * Installs one handler for interrupt, termination and hangup that only sets a flag. stopRequested
 * reads that flag, so the running command decides when to stop.
 */
#include "host/platform/stop_request.h"

#include <atomic>
#include <csignal>

namespace {

// Written by the signal handler, so lock-free.
std::atomic<bool> requested = false;
static_assert(std::atomic<bool>::is_always_lock_free);

void record(int) {
    requested.store(true, std::memory_order_relaxed);
}

} // namespace

void watchStopRequests() {
    struct sigaction action {};
    action.sa_handler = record;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        sigaction(signal, &action, nullptr);
    }
}

bool stopRequested() {
    return requested.load(std::memory_order_relaxed);
}
