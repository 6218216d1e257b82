// The commands a test driver sends to the editor host, and their answers: "ok ..." or
// "error <why>"; besides those of effect_commands.h:
//
//   open            title=<window title> x=<screen x> y=<screen y> of the editor's corner
//   close
//   cycle <n>       open, idle and close the editor n times, as fast as messages allow
//   census          gdi=<live GDI objects> windows=<windows> menus=<menus>
//   popup <position>  x=<screen x> y=<screen y> of that entry of the open pop-up menu
//                     (separators counted)
//   window          x=<screen x> y=<screen y> width=<client width> height=<client height>
//   field           left=, top=, right=, bottom= of the open text field in the window's client
//                   area, and font=<its font's height in pixels>
//   sizing follow|refuse|unknown   how the host meets the editor's requests for another size
//                   (see HostRecorder::Sizing); it follows until told otherwise
//   wheels          count=<wheel messages the host's window received since the last call>
//   com             ui=<COM on the user-interface thread now> (see comState), and with
//                   --effect-on-worker the worker's report (see loadEffectOnWorker)
//   quit
#pragma once

#include "audio_feed.h"
#include "editor_window.h"
#include "host_recorder.h"

#include <string>
#include <utility>

class HostCommands {
public:
    // workerReport is empty when the effect was built on the user-interface thread.
    HostCommands(AEffect& effect, EditorWindow& window, AudioFeed& audio, HostRecorder& recorder,
                 std::string workerReport)
        : effect_(effect), window_(window), audio_(audio), recorder_(recorder),
          workerReport_(std::move(workerReport)) {}

    std::string run(const std::string& line);

private:
    std::string open();
    std::string cycle(int count);
    std::string setSizing(const std::string& how);

    AEffect& effect_;
    EditorWindow& window_;
    AudioFeed& audio_;
    HostRecorder& recorder_;
    std::string workerReport_;
};
