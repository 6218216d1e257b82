/*
 * Writes frames through libsndfile into the FileReplacement's temporary file. The first failure is
 * kept in error_, and after it write() and commit() only answer false. commit() closes the file
 * before it asks the replacement to put it in place.
 */
#include "host/audio/audio_writer.h"

AudioWriter::AudioWriter(const std::string& path, int format, int channels, int sampleRate)
    : path_(path), channels_(channels), replacement_(path) {
    if (replacement_.error()) {
        error_ = path + ": cannot write: " + replacement_.error().message();
        return;
    }
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = format;
    // libsndfile opens the temporary file, not path itself, so the target is not touched before
    // commit().
    file_.reset(sf_open(replacement_.temporary().string().c_str(), SFM_WRITE, &info));
    if (!file_) {
        error_ = path + ": cannot write: " + sf_strerror(nullptr);
        return;
    }
    // Clip rather than wrap when a file of integers receives samples beyond full scale.
    sf_command(file_.get(), SFC_SET_CLIPPING, nullptr, SF_TRUE);
}

bool AudioWriter::write(std::span<const double> interleaved) {
    const sf_count_t frames = static_cast<sf_count_t>(interleaved.size()) / channels_;
    if (error_.empty() && sf_writef_double(file_.get(), interleaved.data(), frames) != frames) {
        error_ = path_ + ": cannot write: " + sf_strerror(file_.get());
    }
    return error_.empty();
}

bool AudioWriter::commit() {
    if (!error_.empty()) {
        return false;
    }
    // release() hands the file to sf_close so the handle does not close it a second time. Closing
    // comes first, so the file is complete before it replaces the target.
    if (sf_close(file_.release()) != 0) {
        error_ = path_ + ": cannot write: the file could not be completed";
        return false;
    }
    if (const std::error_code error = replacement_.commit()) {
        error_ = path_ + ": cannot write: " + error.message();
        return false;
    }
    return true;
}
