// The commands a test driver sends to the editor host, and their answers: "ok ..." or
// "error <why>"; besides those of effect_commands.h:
//
//   open            title=<window title> x=<screen x> y=<screen y> of the editor's corner
//   close
//   cycle <n>       open, idle and close the editor n times, as fast as messages allow
//   census          gdi=<live GDI objects> windows=<windows> menus=<menus>
//   popup <position>  x=<screen x> y=<screen y> of that entry of the open pop-up menu
//                     (separators counted)
//   quit
#pragma once

#include "audio_feed.h"
#include "editor_window.h"
#include "host_recorder.h"

#include <string>

class HostCommands {
public:
    HostCommands(AEffect& effect, EditorWindow& window, AudioFeed& audio, HostRecorder& recorder)
        : effect_(effect), window_(window), audio_(audio), recorder_(recorder) {}

    std::string run(const std::string& line);

private:
    std::string open();
    std::string cycle(int count);

    AEffect& effect_;
    EditorWindow& window_;
    AudioFeed& audio_;
    HostRecorder& recorder_;
};
