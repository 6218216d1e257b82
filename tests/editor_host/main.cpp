// A small DAW for tests: loads the plug-in binary through its exported entry point, opens its
// editor in a real top-level window, idles it, feeds it audio, and takes its orders from a test
// driver on standard input (see host_commands.h).
//
//   editor_host [--effect-on-worker] [--plugin PATH]
//
// --effect-on-worker: the effect is built on a worker thread running multithreaded COM, and the
// user-interface thread is left without object linking of the host's own.
// --plugin: the plug-in binary to load (default: the one built beside the host), as a host loads
// one from the folder it scans.
#include "audio_feed.h"
#include "com_state.h"
#include "command_channel.h"
#include "editor_window.h"
#include "effect_commands.h"
#include "host/plugin_library.h"
#include "host_commands.h"
#include "host_recorder.h"

#include <ole2.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

void runMessageLoop() {
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

} // namespace

int main(int argc, char** argv) {
    bool effectOnWorker = false;
    std::string plugin = executableDirectory() + AMBERLOW_PLUGIN_FILE;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--effect-on-worker") == 0) {
            effectOnWorker = true;
        } else if (std::strcmp(argv[i], "--plugin") == 0 && i + 1 < argc) {
            plugin = argv[++i];
        } else {
            return failToStart(std::string("unknown argument: ") + argv[i]);
        }
    }
    // As current DAWs are: the system leaves sizing for the screen's density to the host and its
    // plug-ins instead of stretching their windows.
    SetProcessDPIAware();
    // Hosts initialise OLE on their user-interface thread before they open editors.
    if (!effectOnWorker && FAILED(OleInitialize(nullptr))) {
        return failToStart("OleInitialize failed");
    }
    HostRecorder recorder;
    std::string error;
    std::string workerReport;
    const LoadedEffect loaded = effectOnWorker
                                    ? loadEffectOnWorker(plugin, recorder, error, workerReport)
                                    : loadEffect(plugin, recorder, error);
    if (!loaded.effect) {
        return failToStart(error);
    }
    AEffect* effect = loaded.effect;
    {
        EditorWindow window(*effect);
        AudioFeed audio(*effect);
        // As many DAWs do, an idle request from inside the editor's loops idles the editor.
        recorder.onIdleRequest([&window] { window.idle(); });
        recorder.onSizeRequest(
            [&window](int width, int height) { return window.resize(width, height); });
        HostCommands commands(*effect, window, audio, recorder, workerReport);
        CommandChannel channel([&commands](const std::string& line) { return commands.run(line); });
        if (!channel.isListening()) {
            return failToStart("cannot create the command window");
        }
        std::printf("ready\n");
        std::fflush(stdout);
        runMessageLoop();
        audio.stop();
        window.close();
        recorder.onIdleRequest(nullptr);
        recorder.onSizeRequest(nullptr);
    }
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
    if (!effectOnWorker) {
        OleUninitialize();
    }
    return 0;
}
