/*
 * Answers one driver line. runEffectCommand gets the first chance, then the window, probe and host
 * commands are matched on the first word, and anything left is answered as an unknown command.
 * open and cycle drain the message queue after each step, so paints and timers run before the
 * answer, as they would between two user actions.
 */
#include "host_commands.h"

#include "com_state.h"
#include "effect_commands.h"
#include "field_probe.h"
#include "gui_census.h"
#include "popup_probe.h"

#include <windows.h>

#include <sstream>

namespace {

// Handles whatever the window system has queued (paints, timers), as a DAW's loop would between
// two user actions.
void handlePendingMessages() {
    MSG message;
    // PM_REMOVE never blocks, so the loop ends as soon as the queue is empty, including messages
    // posted by the handlers it dispatched.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

} // namespace

std::string HostCommands::run(const std::string& line) {
    // A word that the effect commands also use is answered there and never reaches the commands
    // below.
    if (const auto answer = runEffectCommand(line, effect_, audio_, recorder_)) {
        return *answer;
    }
    std::istringstream words(line);
    std::string command;
    words >> command;
    if (command == "open") {
        return open();
    }
    if (command == "close") {
        window_.close();
        return "ok";
    }
    if (command == "cycle") {
        int count = 0;
        // count must parse and be positive; 0, a negative number or text give the error.
        return words >> count && count > 0 ? cycle(count) : "error cycle needs a count";
    }
    if (command == "census") {
        const GuiCensus census = takeGuiCensus();
        return "ok gdi=" + std::to_string(census.gdiObjects) +
               " windows=" + std::to_string(census.windows) +
               " menus=" + std::to_string(census.menus);
    }
    if (command == "popup") {
        int index = -1;
        POINT centre{};
        // A missing position and a position with no entry give the same error.
        if (!(words >> index) || !popupEntryCentre(index, centre)) {
            return "error no pop-up menu entry at that position";
        }
        return "ok x=" + std::to_string(centre.x) + " y=" + std::to_string(centre.y);
    }
    if (command == "window") {
        const POINT corner = window_.origin();
        const SIZE size = window_.clientSize();
        return "ok x=" + std::to_string(corner.x) + " y=" + std::to_string(corner.y) +
               " width=" + std::to_string(size.cx) + " height=" + std::to_string(size.cy);
    }
    if (command == "field") {
        RECT rect{};
        int fontHeight = 0;
        if (!openTextField(window_.handle(), rect, fontHeight)) {
            return "error no text field open";
        }
        return "ok left=" + std::to_string(rect.left) + " top=" + std::to_string(rect.top) +
               " right=" + std::to_string(rect.right) + " bottom=" + std::to_string(rect.bottom) +
               " font=" + std::to_string(fontHeight);
    }
    if (command == "sizing") {
        std::string how;
        words >> how;
        return setSizing(how);
    }
    if (command == "wheels") {
        return "ok count=" + std::to_string(window_.takeWheelMessages());
    }
    if (command == "com") {
        // The worker's report is appended only when the effect was built on a worker: ok
        // ui=<state> worker=<state> worker_left=<state>.
        return "ok ui=" + comState() + (workerReport_.empty() ? "" : " " + workerReport_);
    }
    if (command == "quit") {
        // PostQuitMessage only queues WM_QUIT, so this answer is still returned and written.
        PostQuitMessage(0);
        return "ok";
    }
    return "error unknown command: " + line;
}

std::string HostCommands::open() {
    std::string error;
    if (!window_.open(error)) {
        return "error " + error;
    }
    // Draining lets the new editor's first paint and setup messages run before the driver looks at
    // the window.
    handlePendingMessages();
    const POINT corner = window_.origin();
    return "ok title=" + window_.title() + " x=" + std::to_string(corner.x) +
           " y=" + std::to_string(corner.y);
}

std::string HostCommands::setSizing(const std::string& how) {
    if (how == "follow") {
        recorder_.setSizing(HostRecorder::Sizing::follow);
    } else if (how == "refuse") {
        recorder_.setSizing(HostRecorder::Sizing::refuse);
    } else if (how == "unknown") {
        recorder_.setSizing(HostRecorder::Sizing::unknown);
    } else {
        return "error sizing follow, refuse or unknown";
    }
    return "ok";
}

std::string HostCommands::cycle(int count) {
    // Closing any open editor first keeps the first round from failing with "already open".
    window_.close();
    for (int i = 0; i < count; ++i) {
        std::string error;
        if (!window_.open(error)) {
            // i counts from 0 and names the round that failed, e.g. "error cycle 3: the editor did
            // not open".
            return "error cycle " + std::to_string(i) + ": " + error;
        }
        handlePendingMessages();
        // Each round idles the editor once directly, whether or not its timer has fired yet.
        window_.idle();
        window_.close();
        // Draining after the close lets the closed editor's messages run before the next round
        // opens it again.
        handlePendingMessages();
    }
    return "ok";
}
