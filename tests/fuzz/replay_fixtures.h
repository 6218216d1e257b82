// Every input a fuzz target ever failed on is kept under tests/fixtures/fuzz/<target>/ and replayed
// by the replay tests, so that the fault stays fixed in every build, with or without the fuzzers'
// compiler. A broken property aborts the run; the sanitizer flavour also catches memory faults.
#pragma once

#include "fuzz_targets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace amberlow::fuzz {

// The folder may be missing for a target that never failed.
inline void replayFixtures(const char* target, void (*run)(Input)) {
    const std::filesystem::path folder = std::filesystem::path(AMBERLOW_FUZZ_FIXTURES) / target;
    if (!std::filesystem::is_directory(folder)) {
        return;
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        SCOPED_TRACE(entry.path().string());
        run(bytes);
    }
}

} // namespace amberlow::fuzz
