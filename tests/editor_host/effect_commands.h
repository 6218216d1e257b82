// What every test host does the same way on the effect itself: creating it through the binary's
// entry point (or telling the driver why it cannot start), and the driver's commands that need no
// window (see host_commands.h):
//
//   info            flags=0x<hex> rect=<top>,<left>,<bottom>,<right> (or rect=none)
//   events          idle=<idle requests> then the gestures and automation since the last call
//   get <index>     the parameter's value
//   set <index> <value>   host automation through the record's setParameter
//   program         <index> <name> of the current program
//   audio on|off    start or stop the audio thread (stopping suspends the effect)
#pragma once

#include "audio_feed.h"
#include "host/plugin_library.h"
#include "host_recorder.h"

#include <memory>
#include <optional>
#include <string>

// Tells the driver that the host cannot start: "error <why>" on standard output; answers the
// host's exit status.
int failToStart(const std::string& why);

// The plug-in binary at path loaded and its effect opened, with recorder as its host; the effect
// is null, with the reason in error, when the binary cannot be loaded or creates none.
struct LoadedEffect {
    std::unique_ptr<PluginLibrary> library;
    AEffect* effect = nullptr;
};
LoadedEffect loadEffect(const std::string& path, HostRecorder& recorder, std::string& error);

// The answer to line when it is one of the commands above, else nothing.
std::optional<std::string> runEffectCommand(const std::string& line, AEffect& effect,
                                            AudioFeed& audio, HostRecorder& recorder);
