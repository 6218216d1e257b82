// Pink noise whose level swells from quiet to loud and back, for the peer benchmark: unlike the
// drum loop, the detector sees a rise on most samples, so the envelope's attack path runs often.
#pragma once

#include <vector>

// Frames of a stereo pink-noise swell at the rate, the left and right channels independent; the
// level rises from -40 dBFS to -3 dBFS and falls back every four seconds. The same on every
// platform.
void pinkSwell(double sampleRate, double seconds, std::vector<double>& left,
               std::vector<double>& right);
