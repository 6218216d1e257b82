// The commands a test driver sends to the editor host, and their answers: "ok ..." or
// "error <why>".
//
//   info            flags=0x<hex> rect=<top>,<left>,<bottom>,<right> (or rect=none)
//   open            title=<window title> x=<screen x> y=<screen y> of the editor's corner
//   close
//   cycle <n>       open, idle and close the editor n times, as fast as messages allow
//   census          gdi=<live GDI objects> windows=<windows> menus=<menus>
//   events          idle=<idle requests> then the gestures and automation since the last call
//   get <index>     the parameter's value
//   program         <index> <name> of the current program
//   popup <position>  x=<screen x> y=<screen y> of that entry of the open pop-up menu
//                     (separators counted)
//   set <index> <value>   host automation through the record's setParameter
//   audio on|off    start or stop the audio thread (stopping suspends the effect)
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
    std::string info();
    std::string open();
    std::string cycle(int count);
    std::string program();

    AEffect& effect_;
    EditorWindow& window_;
    AudioFeed& audio_;
    HostRecorder& recorder_;
};
