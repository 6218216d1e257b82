#include "host_commands.h"

#include "gui_census.h"
#include "popup_probe.h"
#include "value_text.h"

#include <windows.h>

#include <cstdio>
#include <sstream>

namespace {

// Handles whatever the window system has queued (paints, timers), as a DAW's loop would between
// two user actions.
void handlePendingMessages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

} // namespace

std::string HostCommands::run(const std::string& line) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    if (command == "info") {
        return info();
    }
    if (command == "open") {
        return open();
    }
    if (command == "close") {
        window_.close();
        return "ok";
    }
    if (command == "cycle") {
        int count = 0;
        return words >> count && count > 0 ? cycle(count) : "error cycle needs a count";
    }
    if (command == "census") {
        const GuiCensus census = takeGuiCensus();
        return "ok gdi=" + std::to_string(census.gdiObjects) +
               " windows=" + std::to_string(census.windows) +
               " menus=" + std::to_string(census.menus);
    }
    if (command == "events") {
        return "ok " + recorder_.takeEvents();
    }
    int index = -1;
    if (command == "get") {
        return words >> index ? "ok " + valueText(effect_.getParameter(&effect_, index))
                              : "error get needs an index";
    }
    if (command == "program") {
        return program();
    }
    if (command == "popup") {
        POINT centre{};
        if (!(words >> index) || !popupEntryCentre(index, centre)) {
            return "error no pop-up menu entry at that position";
        }
        return "ok x=" + std::to_string(centre.x) + " y=" + std::to_string(centre.y);
    }
    if (command == "set") {
        float value = 0.0f;
        if (!(words >> index >> value)) {
            return "error set needs an index and a value";
        }
        effect_.setParameter(&effect_, index, value);
        return "ok";
    }
    if (command == "audio") {
        std::string state;
        words >> state;
        if (state == "on") {
            audio_.start();
        } else if (state == "off") {
            audio_.stop();
        } else {
            return "error audio on or off";
        }
        return "ok";
    }
    if (command == "quit") {
        PostQuitMessage(0);
        return "ok";
    }
    return "error unknown command: " + line;
}

std::string HostCommands::info() {
    char flags[16];
    std::snprintf(flags, sizeof flags, "0x%X", static_cast<unsigned>(effect_.flags));
    ERect area{};
    if (!window_.rect(area)) {
        return std::string("ok flags=") + flags + " rect=none";
    }
    return std::string("ok flags=") + flags + " rect=" + std::to_string(area.top) + "," +
           std::to_string(area.left) + "," + std::to_string(area.bottom) + "," +
           std::to_string(area.right);
}

std::string HostCommands::program() {
    // Far more than the 24 characters a program name may have, as hosts give.
    char name[256] = {};
    const VstIntPtr index = effect_.dispatcher(&effect_, effGetProgram, 0, 0, nullptr, 0.0f);
    effect_.dispatcher(&effect_, effGetProgramName, 0, 0, name, 0.0f);
    return "ok " + std::to_string(index) + " " + name;
}

std::string HostCommands::open() {
    std::string error;
    if (!window_.open(error)) {
        return "error " + error;
    }
    handlePendingMessages();
    const POINT corner = window_.origin();
    return "ok title=" + window_.title() + " x=" + std::to_string(corner.x) +
           " y=" + std::to_string(corner.y);
}

std::string HostCommands::cycle(int count) {
    window_.close();
    for (int i = 0; i < count; ++i) {
        std::string error;
        if (!window_.open(error)) {
            return "error cycle " + std::to_string(i) + ": " + error;
        }
        handlePendingMessages();
        window_.idle();
        window_.close();
        handlePendingMessages();
    }
    return "ok";
}
