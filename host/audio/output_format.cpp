/*
 * Chooses the libsndfile format for an output path. With no extension, or one naming the input's
 * container, the input's format stays as it is. Another known extension takes that container with
 * the first subtype libsndfile accepts for the channel count. An unknown extension is an error.
 */
#include "host/audio/output_format.h"

#include <sndfile.h>

#include <filesystem>
#include <strings.h>

namespace {

std::string extensionOf(const std::string& path) {
    const std::string extension = std::filesystem::path(path).extension().string();
    // Drops the leading dot: "mix.WAV" gives "WAV", and a path with no extension gives an empty
    // text.
    return extension.empty() ? extension : extension.substr(1);
}

// The major format whose usual extension is ext, or 0.
int majorFormatForExtension(const std::string& ext) {
    if (ext.empty()) {
        return 0;
    }
    // "aif" is taken as AIFF here, ahead of the list libsndfile gives.
    if (strcasecmp(ext.c_str(), "aif") == 0) {
        return SF_FORMAT_AIFF;
    }
    int count = 0;
    // Goes through libsndfile's major formats and compares each one's usual extension regardless
    // of case, so "FLAC" matches "flac".
    sf_command(nullptr, SFC_GET_FORMAT_MAJOR_COUNT, &count, sizeof(count));
    for (int i = 0; i < count; ++i) {
        SF_FORMAT_INFO info{};
        info.format = i;
        sf_command(nullptr, SFC_GET_FORMAT_MAJOR, &info, sizeof(info));
        if (info.extension && strcasecmp(info.extension, ext.c_str()) == 0) {
            return info.format;
        }
    }
    return 0;
}

bool formatWorks(int format, int channels) {
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = channels;
    info.format = format;
    return sf_format_check(&info) != 0;
}

} // namespace

std::optional<int> outputFormatFor(const std::string& path, int inputFormat, int channels,
                                   std::string& error) {
    const std::string ext = extensionOf(path);
    const int major = majorFormatForExtension(ext);
    if (major == 0 && !ext.empty()) {
        error = path + ": unknown audio file extension '" + ext + "'";
        return std::nullopt;
    }
    if (major == 0 || major == (inputFormat & SF_FORMAT_TYPEMASK)) {
        return inputFormat;
    }
    // The input's subtype is tried first, so a change of container keeps the sample format where
    // the new container allows it. The rest are fallbacks in a fixed order.
    for (int subtype : {inputFormat & SF_FORMAT_SUBMASK, int{SF_FORMAT_PCM_24},
                        int{SF_FORMAT_PCM_16}, int{SF_FORMAT_FLOAT}, int{SF_FORMAT_VORBIS}}) {
        if (formatWorks(major | subtype, channels)) {
            return major | subtype;
        }
    }
    error = path + ": cannot write this kind of file";
    return std::nullopt;
}
