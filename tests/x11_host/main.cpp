// A small Linux DAW for tests: loads the plug-in binary through its exported entry point, opens
// its editor in a top-level X window, idles it from a 30 ms timer as hosts do, feeds it audio,
// and takes its orders from a test driver on standard input, one line each, answered with one
// line "ok ..." or "error <why>":
//
//   info            flags=0x<hex> rect=<top>,<left>,<bottom>,<right> (or rect=none)
//   open            title=<window title> x=<screen x> y=<screen y> of the editor's corner
//   close
//   cycle <n>       open, idle and close the editor n times
//   census          see census.h
//   events          idle=<idle requests> then the gestures and automation since the last call
//   get <index>     the parameter's value
//   name            the current program's name
//   set <index> <value>   host automation through the record's setParameter
//   audio on|off    start or stop the audio thread
//   close-on-idle   close the editor from inside the plug-in's next idle request, as a host
//                   whose idle handling runs its whole user interface may (during a drag)
//   quit
#include "audio_feed.h"
#include "census.h"
#include "host/plugin_library.h"
#include "host_recorder.h"
#include "host_window.h"
#include "value_text.h"

#include <poll.h>

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

namespace {

using EntryPoint = AEffect* (*)(audioMasterCallback);

// Hosts idle their editors about 30 times a second.
constexpr int kIdleIntervalMs = 30;

int fail(const std::string& why) {
    std::printf("error %s\n", why.c_str());
    std::fflush(stdout);
    return 1;
}

class Host {
public:
    Host(Display* display, AEffect& effect, HostRecorder& recorder)
        : display_(display), effect_(effect), recorder_(recorder), window_(display, effect),
          audio_(effect), census_(display) {
        recorder_.onIdleRequest([this] {
            if (closeOnIdle_) {
                closeOnIdle_ = false;
                window_.close();
            } else {
                window_.idle();
            }
        });
    }
    ~Host() {
        audio_.stop();
        window_.close();
        recorder_.onIdleRequest(nullptr);
    }
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Serves the driver until it says quit.
    void run() {
        pollfd watched[2] = {{0, POLLIN, 0}, {ConnectionNumber(display_), POLLIN, 0}};
        while (!quit_) {
            if (poll(watched, 2, kIdleIntervalMs) == 0) {
                window_.idle();
            }
            drainEvents();
            if (watched[0].revents & (POLLIN | POLLHUP)) {
                std::string line;
                if (!std::getline(std::cin, line)) {
                    return;
                }
                std::printf("%s\n", command(line).c_str());
                std::fflush(stdout);
            }
        }
    }

private:
    // The host's own connection: nothing of the editor arrives here, but the queue is kept empty.
    void drainEvents() {
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
        }
    }

    std::string command(const std::string& line) {
        std::istringstream words(line);
        std::string name;
        words >> name;
        int index = -1;
        if (name == "info") {
            return info();
        }
        if (name == "open") {
            return open();
        }
        if (name == "close") {
            window_.close();
            return "ok";
        }
        if (name == "cycle") {
            int count = 0;
            return words >> count && count > 0 ? cycle(count) : "error cycle needs a count";
        }
        if (name == "census") {
            return "ok " + census_.take(window_.id());
        }
        if (name == "events") {
            return "ok " + recorder_.takeEvents();
        }
        if (name == "get") {
            return words >> index ? "ok " + valueText(effect_.getParameter(&effect_, index))
                                  : "error get needs an index";
        }
        if (name == "name") {
            char text[kVstMaxProgNameLen + 1] = {};
            effect_.dispatcher(&effect_, effGetProgramName, 0, 0, text, 0.0f);
            return std::string("ok ") + text;
        }
        if (name == "set") {
            float value = 0.0f;
            if (!(words >> index >> value)) {
                return "error set needs an index and a value";
            }
            effect_.setParameter(&effect_, index, value);
            return "ok";
        }
        if (name == "audio") {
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
        if (name == "close-on-idle") {
            closeOnIdle_ = true;
            return "ok";
        }
        if (name == "quit") {
            quit_ = true;
            return "ok";
        }
        return "error unknown command: " + line;
    }

    std::string info() {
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

    std::string open() {
        std::string error;
        if (!window_.open(error)) {
            return "error " + error;
        }
        census_.learnPluginClient(window_.id());
        return std::string("ok title=") + HostWindow::kTitle +
               " x=" + std::to_string(HostWindow::kLeft) + " y=" + std::to_string(HostWindow::kTop);
    }

    std::string cycle(int count) {
        window_.close();
        for (int i = 0; i < count; ++i) {
            std::string error;
            if (!window_.open(error)) {
                return "error cycle " + std::to_string(i) + ": " + error;
            }
            window_.idle();
            window_.close();
        }
        return "ok";
    }

    Display* display_;
    AEffect& effect_;
    HostRecorder& recorder_;
    HostWindow window_;
    AudioFeed audio_;
    Census census_;
    bool closeOnIdle_ = false;
    bool quit_ = false;
};

} // namespace

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        return fail("no X display");
    }
    std::string error;
    const auto library = PluginLibrary::load(executableDirectory() + AMBERLOW_PLUGIN_FILE, error);
    if (!library) {
        return fail(error);
    }
    const auto entry = reinterpret_cast<EntryPoint>(library->symbol("VSTPluginMain"));
    if (!entry) {
        return fail("no VSTPluginMain");
    }
    HostRecorder recorder;
    AEffect* effect = entry(HostRecorder::callback);
    if (!effect || effect->magic != kEffectMagic) {
        return fail("the entry point created no effect");
    }
    effect->user = &recorder;
    effect->dispatcher(effect, effOpen, 0, 0, nullptr, 0.0f);
    {
        Host host(display, *effect, recorder);
        std::printf("ready\n");
        std::fflush(stdout);
        host.run();
    }
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
    XCloseDisplay(display);
    return 0;
}
