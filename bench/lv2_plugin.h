// A peer compressor loaded as an LV2 plug-in through lilv, for measuring it beside ours: stereo
// audio in and out, every control input at its default, every other port given a buffer of its
// own.
#pragma once

#include <memory>
#include <string>

class Lv2Plugin {
public:
    // Loads the plug-in with this URI from the system's LV2 path; null (and error set) when it is
    // not installed or cannot be instantiated.
    static std::unique_ptr<Lv2Plugin> load(const std::string& uri, double sampleRateHz,
                                           int maxBlockFrames, std::string& error);
    ~Lv2Plugin();
    Lv2Plugin(const Lv2Plugin&) = delete;
    Lv2Plugin& operator=(const Lv2Plugin&) = delete;

    const std::string& name() const;
    // Processes `frames` (at most maxBlockFrames) frames of the two inputs into the two outputs.
    void run(const float* left, const float* right, float* outLeft, float* outRight, int frames);

private:
    struct State;
    explicit Lv2Plugin(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};
