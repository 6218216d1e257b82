// Build tool: writes the LV2 bundle's Turtle files, and the licence's text they name.
//   amberlow_lv2_turtle BUNDLE_FOLDER BINARY_FILE_NAME LICENCE_TEXT
#include "plugin/lv2/bundle_turtle.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

namespace {

// The stream is checked after close() so that a failure while flushing the last bytes is also
// reported. The path is named and false is returned.
bool writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        std::cerr << "amberlow_lv2_turtle: cannot write " << path.string() << "\n";
        return false;
    }
    return true;
}

// A file that cannot be opened leaves the stream failed, and the exception reaches main's catch.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
        throw std::runtime_error("cannot read " + path.string());
    }
    return text.str();
}

} // namespace

int main(int argc, char** argv) {
    // Exit code 2 means wrong arguments, and 1 means a failed write or read.
    if (argc != 4) {
        std::cerr << "usage: amberlow_lv2_turtle BUNDLE_FOLDER BINARY_FILE_NAME LICENCE_TEXT\n";
        return 2;
    }
    using namespace amberlow::lv2;
    const std::filesystem::path bundle = argv[1];
    try {
        // A directory that cannot be created throws, and the catch below reports it.
        std::filesystem::create_directories(bundle);
        // && stops at the first failed write, so the licence is read only once the Turtle files
        // are written.
        const bool written = writeFile(bundle / kManifestFile, manifestTurtle(argv[2])) &&
                             writeFile(bundle / kPluginFile, pluginTurtle()) &&
                             writeFile(bundle / kPresetsFile, presetsTurtle()) &&
                             writeFile(bundle / kLicenceFile, readFile(argv[3]));
        return written ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << "amberlow_lv2_turtle: " << error.what() << "\n";
        return 1;
    }
}
