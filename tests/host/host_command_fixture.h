// Runs the command-line host as a user does, in a fresh directory, and looks at what it leaves.
#pragma once

#include "temporary_directory.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <vector>

class HostCommandTest : public ::testing::Test {
protected:
    // The repository's test files: presets, banks, the pictures the snapshots are held to.
    inline static const std::filesystem::path kFixtures = AMBERLOW_FIXTURES;

    // Runs amberlow with arguments (shell words) from the test's directory; answers its exit
    // status. What it printed is in output() and errors().
    int run(const std::string& arguments) {
        std::string command = AMBERLOW_HOST;
        return runIn(dir.path(), command.append(" ").append(arguments));
    }

    int runIn(const std::filesystem::path& where, const std::string& command) {
        const std::string line = "cd '" + where.string() + "' && " + command + " >'" +
                                 (dir / "stdout").string() + "' 2>'" + (dir / "stderr").string() +
                                 "'";
        const int status = std::system(line.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string output() const { return contents("stdout"); }
    std::string errors() const { return contents("stderr"); }

    std::string path(const std::string& name) const { return (dir / name).string(); }

    std::string contents(const std::string& name) const {
        std::ifstream in(dir / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Whether a temporary file of an interrupted write is left in the directory.
    bool temporaryLeft() const {
        for (const std::filesystem::directory_entry& entry :
             std::filesystem::directory_iterator(dir.path())) {
            if (entry.path().filename().string().find(".tmp") != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    static SF_INFO infoOf(const std::string& file) {
        SF_INFO info{};
        SNDFILE* handle = sf_open(file.c_str(), SFM_READ, &info);
        if (handle) {
            sf_close(handle);
        }
        return info;
    }

    TemporaryDirectory dir;
};
