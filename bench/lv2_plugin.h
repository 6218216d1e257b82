// An LV2 plug-in loaded through lilv, for measuring the peer compressors and our own LV2 build
// through the same host path: stereo audio in and out, every control input at its default until
// set, every other port given a buffer of its own.
#pragma once

#include <memory>
#include <string>

class Lv2Plugin {
public:
    // Loads the plug-in with this URI from the system's LV2 path, or from the bundle folder
    // `bundle` alone when one is given (so that a copy installed elsewhere is not the one
    // measured); null (and error set) when it is not there or cannot be instantiated.
    static std::unique_ptr<Lv2Plugin> load(const std::string& uri, double sampleRateHz,
                                           int maxBlockFrames, std::string& error,
                                           const std::string& bundle = {});
    ~Lv2Plugin();
    Lv2Plugin(const Lv2Plugin&) = delete;
    Lv2Plugin& operator=(const Lv2Plugin&) = delete;

    const std::string& name() const;
    // Sets the control input with this symbol; false when the plug-in has none.
    bool setControl(const std::string& symbol, float value);
    // Deactivates and activates the instance again, as a host does when it stops and restarts its
    // engine.
    void reactivate();
    // Processes `frames` (at most maxBlockFrames) frames of the two inputs into the two outputs.
    void run(const float* left, const float* right, float* outLeft, float* outRight, int frames);

private:
    struct State;
    explicit Lv2Plugin(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};
