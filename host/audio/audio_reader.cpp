/*
 * Wraps libsndfile reading: the constructor opens the file and turns away anything but mono or
 * stereo, and read() pulls whole frames as interleaved doubles until the end.
 */
#include "host/audio/audio_reader.h"

AudioReader::AudioReader(const std::string& path) : path_(path) {
    file_.reset(sf_open(path.c_str(), SFM_READ, &info_));
    if (!file_) {
        error_ = path + ": " + sf_strerror(nullptr);
    } else if (info_.channels < 1 || info_.channels > 2) {
        error_ = path + ": " + std::to_string(info_.channels) +
                 " channels; only mono and stereo files can be processed";
        file_.reset();
    }
}

long AudioReader::read(std::span<double> interleaved) {
    // Integer division: a span of 7 doubles in stereo asks for 3 frames, and its last sample is
    // left untouched.
    const sf_count_t wanted = static_cast<sf_count_t>(interleaved.size()) / info_.channels;
    const sf_count_t read = sf_readf_double(file_.get(), interleaved.data(), wanted);
    // A short count alone means the end of the file; it is a failure only when libsndfile also
    // reports an error.
    if (read < wanted && sf_error(file_.get()) != SF_ERR_NO_ERROR) {
        error_ = path_ + ": " + sf_strerror(file_.get());
        return -1;
    }
    return static_cast<long>(read);
}
