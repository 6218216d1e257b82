// An audio file written block by block into a temporary file beside its target, which replaces
// the target only once complete (see FileReplacement): a failure at any point, an exception
// included, leaves any previous file as it was and no temporary file behind.
#pragma once

#include "host/audio/sndfile_handle.h"
#include "presets/file_bytes.h"

#include <span>
#include <string>

class AudioWriter {
public:
    // format is libsndfile's major format and subtype. error() says why the file cannot be written.
    AudioWriter(const std::string& path, int format, int channels, int sampleRate);

    const std::string& error() const { return error_; }

    // Appends interleaved frames; answers false (with error() set) when the write failed.
    bool write(std::span<const double> interleaved);
    // Closes the file and puts it in place; answers false (with error() set) when that failed.
    bool commit();

private:
    std::string path_;
    int channels_;
    FileReplacement replacement_;
    SndfileHandle file_;
    std::string error_;
};
