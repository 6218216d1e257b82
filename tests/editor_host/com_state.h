// What COM runs on the calling thread, and an effect built the way hosts that create effects on a
// worker thread build it.
#pragma once

#include "effect_commands.h"

#include <string>

// "none", "sta" (single-threaded, as object linking starts it) or "mta" (multithreaded); the
// probe leaves the thread as it found it.
std::string comState();

// loadEffect on a worker thread running multithreaded COM of its own. report tells what COM ran
// there once the effect existed and what was left after the worker ended its own:
// "worker=<state> worker_left=<state>".
LoadedEffect loadEffectOnWorker(const std::string& path, HostRecorder& recorder, std::string& error,
                                std::string& report);
