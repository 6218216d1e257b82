// Commands for the host, one per line on standard input, answered one line each on standard
// output. Lines are read on a thread of their own and handed to the user-interface thread through
// its message queue, so a command runs between two messages, as a DAW's own actions do; while the
// plug-in is inside one of its modal loops, commands wait.
#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <string>
#include <thread>

class CommandChannel {
public:
    using Handler = std::function<std::string(const std::string& line)>;

    // Starts reading; each line's answer is what handler returns. The end of the input arrives
    // as the line "quit".
    explicit CommandChannel(Handler handler);
    ~CommandChannel();
    CommandChannel(const CommandChannel&) = delete;
    CommandChannel& operator=(const CommandChannel&) = delete;

    bool isListening() const { return window_ != nullptr; }

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void read();
    void runWaiting();

    Handler handler_;
    std::deque<std::string> waiting_;
    bool running_ = false;
    HWND window_ = nullptr;
    std::thread reader_;
};
