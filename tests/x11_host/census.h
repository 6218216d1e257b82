// What the process holds that an editor left open or leaked would raise: X windows below the
// host's window, the X resources of the plug-in's own connection, open file descriptors and
// resident memory.
#pragma once

#include <X11/Xlib.h>

#include <string>

// The plug-in's connection, known by the base of its resource ids (taken from its window while
// one is open), so that it can be counted after its windows are gone.
class Census {
public:
    explicit Census(Display* display) : display_(display) {}

    // Learns the plug-in's connection from the first window below host, if there is one.
    void learnPluginClient(::Window host);
    // "windows=<n> xres=<n> fds=<n> rss_kb=<n>"
    std::string take(::Window host) const;

private:
    Display* display_;
    XID pluginClientBase_ = 0;
};
