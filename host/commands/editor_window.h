// The plug-in's editor in a window of its own, as a DAW opens it.
#pragma once

#include <functional>
#include <optional>
#include <string>

class HostedPlugin;

// Shows the editor (at zoom percent, when one is given) until the user closes its window or
// keepOpen, asked about 30 times a second, answers false; false, with the reason in error, when it
// cannot be shown.
bool showEditor(HostedPlugin& plugin, const std::optional<int>& zoom,
                const std::function<bool()>& keepOpen, std::string& error);
