// A picture of a render: input and output level over time and the gain reduction, drawn with
// cairo and written as a PNG file.
#pragma once

#include <filesystem>
#include <string>

class LevelTrace;

struct PlotLabels {
    // The program's name, and its controls as the plug-in shows them.
    std::string program;
    std::string controls;
    // The output gain the plug-in adds after compressing, in dB. The gain reduction is estimated
    // from the input and output levels (a host cannot read the plug-in's own meter), so this gain
    // is taken out of the estimate.
    double outputGainDb = 0.0;
};

// Draws the trace into a PNG file at path; answers an empty text, or why it failed.
std::string drawLevelPlot(const LevelTrace& trace, const PlotLabels& labels,
                          const std::filesystem::path& path);
