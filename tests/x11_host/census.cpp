/*
 * Reports what the process holds around one editor: the windows below the host's window, the X
 * resources of one other client, the entries in /proc/self/fd and the VmRSS figure from
 * /proc/self/status. The other client is found once, by learnPluginClient, from the first child of
 * the host's window. That call has to run while the editor's window exists. Until it finds a
 * client, take reports xres=0.
 */
#include "census.h"

#include <X11/extensions/XRes.h>

#include <filesystem>
#include <fstream>

namespace {

// Counts every descendant of window at every depth, but not window itself; a window whose tree
// cannot be queried adds nothing.
int windowsBelow(Display* display, ::Window window) {
    ::Window root = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) {
        return 0;
    }
    int total = static_cast<int>(count);
    for (unsigned int i = 0; i < count; ++i) {
        total += windowsBelow(display, children[i]);
    }
    // XQueryTree leaves children null when there are none, so it is freed only when set.
    if (children) {
        XFree(children);
    }
    return total;
}

// Reads whitespace-separated words until "VmRSS:" and returns the number after it, in kilobytes;
// it returns 0 when the file or the field is missing.
long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == "VmRSS:") {
            long kilobytes = 0;
            status >> kilobytes;
            return kilobytes;
        }
    }
    return 0;
}

// The error_code overloads keep a missing or unreadable directory from throwing: the iterator then
// equals the end one, and the count stays 0.
long openDescriptors() {
    std::error_code error;
    long count = 0;
    for (auto it = std::filesystem::directory_iterator("/proc/self/fd", error);
         it != std::filesystem::directory_iterator(); it.increment(error)) {
        ++count;
    }
    return count;
}

} // namespace

// Every X client is given a block of resource ids that share a base and differ only in the bits of
// its mask. Masking those bits off the editor's window id and comparing with a client's base names
// its owner. For example, with base 0x2000000 and mask 0x1FFFFF, window 0x2000005 masks to
// 0x2000000 and matches.
void Census::learnPluginClient(::Window host) {
    ::Window root = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display_, host, &root, &parent, &children, &count) && count > 0) {
        int clients = 0;
        XResClient* all = nullptr;
        if (XResQueryClients(display_, &clients, &all)) {
            for (int i = 0; i < clients; ++i) {
                // children[0] is taken as the editor's window; when no client matches, the base
                // learned before is kept.
                if ((children[0] & ~all[i].resource_mask) == all[i].resource_base) {
                    pluginClientBase_ = all[i].resource_base;
                }
            }
            XFree(all);
        }
    }
    if (children) {
        XFree(children);
    }
}

// Sums the counts of every resource type the learned client holds; with no client learned, or a
// failed query, resources stays 0.
std::string Census::take(::Window host) const {
    long resources = 0;
    if (pluginClientBase_) {
        int types = 0;
        XResType* counts = nullptr;
        if (XResQueryClientResources(display_, pluginClientBase_, &types, &counts)) {
            for (int i = 0; i < types; ++i) {
                resources += counts[i].count;
            }
            XFree(counts);
        }
    }
    return "windows=" + std::to_string(windowsBelow(display_, host)) +
           " xres=" + std::to_string(resources) + " fds=" + std::to_string(openDescriptors()) +
           " rss_kb=" + std::to_string(residentKilobytes());
}
