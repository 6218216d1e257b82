#include "command_channel.h"

#include "window_owner.h"

#include <cstdio>
#include <memory>

namespace {

constexpr const char* kCommandWindowClass = "AmberlowEditorHostCommands";
constexpr UINT kCommandMessage = WM_APP + 1;

} // namespace

CommandChannel::CommandChannel(Handler handler) : handler_(std::move(handler)) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kCommandWindowClass;
    RegisterClassA(&windowClass);
    // A message-only window: it receives posted messages through any loop that dispatches them.
    window_ = CreateWindowExA(0, kCommandWindowClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              GetModuleHandleA(nullptr), this);
    if (window_) {
        reader_ = std::thread([this] { read(); });
    }
}

CommandChannel::~CommandChannel() {
    // The reader may be blocked on input that never comes; the process ends with it.
    if (reader_.joinable()) {
        reader_.detach();
    }
}

void CommandChannel::read() {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, stdin)) {
        std::string line(buffer);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
            line.pop_back();
        }
        PostMessageA(window_, kCommandMessage, 0,
                     reinterpret_cast<LPARAM>(new std::string(std::move(line))));
    }
    PostMessageA(window_, kCommandMessage, 0, reinterpret_cast<LPARAM>(new std::string("quit")));
}

LRESULT CALLBACK CommandChannel::procedure(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
    auto* self = windowOwner<CommandChannel>(window, message, lParam);
    if (message != kCommandMessage || !self) {
        return DefWindowProcA(window, message, wParam, lParam);
    }
    const std::unique_ptr<std::string> line(reinterpret_cast<std::string*>(lParam));
    self->waiting_.push_back(*line);
    self->runWaiting();
    return 0;
}

void CommandChannel::runWaiting() {
    // A command that handles messages itself (opening the editor, cycling it) may dispatch the
    // next line's message: that line waits until the running command has answered.
    if (running_) {
        return;
    }
    running_ = true;
    while (!waiting_.empty()) {
        const std::string line = std::move(waiting_.front());
        waiting_.pop_front();
        const std::string answer = handler_(line);
        std::fputs((answer + "\n").c_str(), stdout);
        std::fflush(stdout);
    }
    running_ = false;
}
