// An audio file read block by block, so that memory stays the same whatever the file's length.
#pragma once

#include "host/audio/sndfile_handle.h"

#include <span>
#include <string>

class AudioReader {
public:
    // Opens any mono or stereo file libsndfile reads; error() says why when that failed.
    explicit AudioReader(const std::string& path);

    const std::string& error() const { return error_; }
    int channels() const { return info_.channels; }
    int sampleRate() const { return info_.samplerate; }
    // libsndfile's major format and subtype.
    int format() const { return info_.format; }
    long long frames() const { return info_.frames; }

    // Reads the next frames into interleaved (a whole number of frames long); answers how many
    // frames it read: 0 at the end of the file, -1 after a read error (described in error()).
    long read(std::span<double> interleaved);

private:
    std::string path_;
    SF_INFO info_{};
    SndfileHandle file_;
    std::string error_;
};
