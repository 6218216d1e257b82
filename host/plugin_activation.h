// The plug-in's on/off switch, sample rate and block size, owned in one place by whatever runs
// audio through it (the renderer, the live client). A plug-in takes a new rate or block size only
// while it is off, so a change while it is on suspends it, sets the value and resumes it, as
// hosts do. Called from one thread at a time, never from the audio thread.
#pragma once

class HostedPlugin;

class PluginActivation {
public:
    // The plug-in off, set up for channels inputs and outputs (one or two).
    PluginActivation(HostedPlugin& plugin, int channels);
    // Leaves the plug-in off.
    ~PluginActivation();
    PluginActivation(const PluginActivation&) = delete;
    PluginActivation& operator=(const PluginActivation&) = delete;

    // Sets the rate and the largest block the host will pass, and switches the plug-in on.
    void start(double sampleRate, int blockSize);
    void stop();
    void setSampleRate(double sampleRate);
    void setBlockSize(int blockSize);

    bool on() const { return on_; }
    double sampleRate() const { return sampleRate_; }
    int blockSize() const { return blockSize_; }

private:
    // Runs change with the plug-in off, and switches it back on if it was.
    template <typename Change> void whileOff(Change change);
    void switchTo(bool on);

    HostedPlugin& plugin_;
    bool on_ = false;
    double sampleRate_ = 0.0;
    int blockSize_ = 0;
};
