// The file format an audio output is written in.
#pragma once

#include <optional>
#include <string>

// The format for writing path (libsndfile's major format and subtype): the input's, unless the
// extension names another container. On failure answers nothing and says why in error.
std::optional<int> outputFormatFor(const std::string& path, int inputFormat, int channels,
                                   std::string& error);
