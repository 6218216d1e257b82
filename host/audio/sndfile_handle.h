// An open libsndfile file, closed when its holder goes.
#pragma once

#include <sndfile.h>

#include <memory>

struct SndfileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};

using SndfileHandle = std::unique_ptr<SNDFILE, SndfileCloser>;
