// Build tool: writes the LV2 bundle's Turtle files.
//   amberlow_lv2_turtle BUNDLE_FOLDER BINARY_FILE_NAME
#include "plugin/lv2/bundle_turtle.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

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

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: amberlow_lv2_turtle BUNDLE_FOLDER BINARY_FILE_NAME\n";
        return 2;
    }
    using namespace amberlow::lv2;
    const std::filesystem::path bundle = argv[1];
    try {
        std::filesystem::create_directories(bundle);
        const bool written = writeFile(bundle / kManifestFile, manifestTurtle(argv[2])) &&
                             writeFile(bundle / kPluginFile, pluginTurtle()) &&
                             writeFile(bundle / kPresetsFile, presetsTurtle());
        return written ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << "amberlow_lv2_turtle: " << error.what() << "\n";
        return 1;
    }
}
