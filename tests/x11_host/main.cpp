// A small Linux DAW for tests: loads the plug-in binary through its exported entry point, opens
// its editor in a top-level X window, idles it from a 30 ms timer as hosts do, feeds it audio,
// and takes its orders from a test driver on standard input, one line each, answered with one
// line "ok ..." or "error <why>"; besides those of effect_commands.h:
//
//   open            title=<window title> x=<screen x> y=<screen y> of the editor's corner
//   close           the idle requests and gestures seen until the editor's close returned, as
//                   the events command gives them
//   cycle <n>       open, idle and close the editor n times
//   census          see census.h
//   destroy-window  destroy the window under the open editor, idle the editor, then close it
//   keys            the names of the keys the host's own window got since the last call
//   sizing follow|refuse|unknown   how the host meets the editor's requests to resize its
//                   window (see HostRecorder::Sizing); it follows until told otherwise
//   sizes           host=<width>x<height> editor=<width>x<height>: its window and the editor's
//   popup           x= y= width= height= of the pop-up (a menu: a shown top-level window the
//                   window manager leaves alone) on the screen, or nothing when none is shown
//   ticks           how often the host's timer has fired
//   quit
//
// A host whose user interface shares its thread with the editor stops answering (and its timer
// stops) whenever the plug-in runs a loop of its own in there: the driver sees that as silence.
#include "audio_feed.h"
#include "census.h"
#include "effect_commands.h"
#include "host/plugin_library.h"
#include "host_recorder.h"
#include "host_window.h"

#include <X11/Xutil.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <utility>

namespace {

// The geometry of the first shown override-redirect top-level window, as the popup command gives
// it, or "" when there is none.
std::string popupGeometry(Display* display) {
    ::Window root = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        return "";
    }
    std::string found;
    for (unsigned int i = 0; i < count && found.empty(); ++i) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display, children[i], &attributes) &&
            attributes.override_redirect && attributes.map_state == IsViewable) {
            found = "x=" + std::to_string(attributes.x) + " y=" + std::to_string(attributes.y) +
                    " width=" + std::to_string(attributes.width) +
                    " height=" + std::to_string(attributes.height);
        }
    }
    XFree(children);
    return found;
}

const std::map<std::string, HostRecorder::Sizing> kSizings{
    {"follow", HostRecorder::Sizing::follow},
    {"refuse", HostRecorder::Sizing::refuse},
    {"unknown", HostRecorder::Sizing::unknown}};

// Hosts idle their editors about 30 times a second.
constexpr std::chrono::milliseconds kIdleInterval{30};
using Clock = std::chrono::steady_clock;

class Host {
public:
    Host(Display* display, AEffect& effect, HostRecorder& recorder)
        : display_(display), effect_(effect), recorder_(recorder), window_(display, effect),
          audio_(effect), census_(display) {
        recorder_.onIdleRequest([this] { window_.idle(); });
        recorder_.onSizeRequest(
            [this](int width, int height) { return window_.resize(width, height); });
    }
    ~Host() {
        audio_.stop();
        window_.close();
        recorder_.onIdleRequest(nullptr);
        recorder_.onSizeRequest(nullptr);
    }
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Serves the driver until it says quit; the timer fires however busy the driver keeps it.
    void run() {
        pollfd watched[2] = {{0, POLLIN, 0}, {ConnectionNumber(display_), POLLIN, 0}};
        Clock::time_point due = Clock::now() + kIdleInterval;
        while (!quit_) {
            const auto wait =
                std::chrono::duration_cast<std::chrono::milliseconds>(due - Clock::now());
            poll(watched, 2, static_cast<int>(std::max<long>(wait.count(), 0)));
            if (Clock::now() >= due) {
                due = Clock::now() + kIdleInterval;
                ++ticks_;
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
    // The host's own connection: the keys its window gets are noted, as a DAW acts on them.
    void drainEvents() {
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type == KeyPress) {
                const char* name = XKeysymToString(XLookupKeysym(&event.xkey, 0));
                keys_ += std::string(keys_.empty() ? "" : " ") + (name ? name : "?");
            }
        }
    }

    std::string command(const std::string& line) {
        if (const auto answer = runEffectCommand(line, effect_, audio_, recorder_)) {
            return *answer;
        }
        std::istringstream words(line);
        std::string name;
        words >> name;
        if (name == "open") {
            return open();
        }
        if (name == "close") {
            window_.close();
            return "ok " + recorder_.takeEvents();
        }
        if (name == "cycle") {
            int count = 0;
            return words >> count && count > 0 ? cycle(count) : "error cycle needs a count";
        }
        if (name == "census") {
            return "ok " + census_.take(window_.id());
        }
        if (name == "destroy-window") {
            window_.destroyWindow();
            window_.idle();
            window_.close();
            return "ok";
        }
        if (name == "hide" || name == "show") {
            window_.show(name == "show");
            return "ok";
        }
        if (name == "sizing") {
            std::string how;
            words >> how;
            const auto known = kSizings.find(how);
            if (known == kSizings.end()) {
                return "error sizing follow, refuse or unknown";
            }
            recorder_.setSizing(known->second);
            return "ok";
        }
        if (name == "sizes") {
            return "ok " + window_.sizes();
        }
        if (name == "popup") {
            return "ok " + popupGeometry(display_);
        }
        if (name == "keys") {
            return "ok " + std::exchange(keys_, {});
        }
        if (name == "ticks") {
            return "ok " + std::to_string(ticks_);
        }
        if (name == "quit") {
            quit_ = true;
            return "ok";
        }
        return "error unknown command: " + line;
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
    std::string keys_;
    long ticks_ = 0;
    bool quit_ = false;
};

} // namespace

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        return failToStart("no X display");
    }
    HostRecorder recorder;
    std::string error;
    const LoadedEffect loaded =
        loadEffect(executableDirectory() + AMBERLOW_PLUGIN_FILE, recorder, error);
    if (!loaded.effect) {
        return failToStart(error);
    }
    AEffect* effect = loaded.effect;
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
