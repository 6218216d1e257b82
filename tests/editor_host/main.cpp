// A small DAW for tests: loads the plug-in binary through its exported entry point, opens its
// editor in a real top-level window, idles it, feeds it audio, and takes its orders from a test
// driver on standard input (see host_commands.h).
#include "audio_feed.h"
#include "command_channel.h"
#include "editor_window.h"
#include "effect_commands.h"
#include "host_commands.h"
#include "host_recorder.h"

#include <ole2.h>
#include <windows.h>

#include <cstdio>

namespace {

void runMessageLoop() {
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

} // namespace

int main() {
    // Hosts initialise OLE on their user-interface thread before they open editors.
    if (FAILED(OleInitialize(nullptr))) {
        return failToStart("OleInitialize failed");
    }
    HostRecorder recorder;
    std::string error;
    const LoadedEffect loaded = loadEffect(recorder, error);
    if (!loaded.effect) {
        return failToStart(error);
    }
    AEffect* effect = loaded.effect;
    {
        EditorWindow window(*effect);
        AudioFeed audio(*effect);
        // As many DAWs do, an idle request from inside the editor's loops idles the editor.
        recorder.onIdleRequest([&window] { window.idle(); });
        HostCommands commands(*effect, window, audio, recorder);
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
    }
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
    OleUninitialize();
    return 0;
}
