/*
 * Loads the plug-in binary, creates and opens its effect, and answers the driver commands that
 * need no window. loadEffect fills a LoadedEffect step by step and returns early with error set,
 * so a failure leaves the effect null. runEffectCommand reads a line's first word and either
 * answers it or returns nothing, which lets the caller try its own commands.
 */
#include "effect_commands.h"

#include "value_text.h"

#include <cstdio>
#include <sstream>

namespace {

using EntryPoint = AEffect* (*)(audioMasterCallback);

std::string info(AEffect& effect) {
    char flags[16];
    // The sixteen bytes hold "0x", up to eight hex digits of an unsigned and the terminator; flags
    // of 49 print as 0x31.
    std::snprintf(flags, sizeof flags, "0x%X", static_cast<unsigned>(effect.flags));
    ERect* area = nullptr;
    if (effect.dispatcher(&effect, effEditGetRect, 0, 0, &area, 0.0f) == 0 || !area) {
        return std::string("ok flags=") + flags + " rect=none";
    }
    // Fields come in ERect order (top, left, bottom, right), so a 600x400 editor at the origin
    // prints rect=0,0,400,600.
    return std::string("ok flags=") + flags + " rect=" + std::to_string(area->top) + "," +
           std::to_string(area->left) + "," + std::to_string(area->bottom) + "," +
           std::to_string(area->right);
}

} // namespace

int failToStart(const std::string& why) {
    std::printf("error %s\n", why.c_str());
    std::fflush(stdout);
    return 1;
}

LoadedEffect loadEffect(const std::string& path, HostRecorder& recorder, std::string& error) {
    LoadedEffect loaded;
    loaded.library = PluginLibrary::load(path, error);
    if (!loaded.library) {
        return loaded;
    }
    // A null symbol means the binary has no export of that name.
    const auto entry = reinterpret_cast<EntryPoint>(loaded.library->symbol("VSTPluginMain"));
    if (!entry) {
        error = "no VSTPluginMain";
        return loaded;
    }
    AEffect* effect = entry(HostRecorder::callback);
    // The magic check rejects a record that is not an effect even when the entry point returned a
    // pointer.
    if (!effect || effect->magic != kEffectMagic) {
        error = "the entry point created no effect";
        return loaded;
    }
    // user must be set before the first dispatcher call, because HostRecorder::callback finds the
    // recorder through it; until then callbacks get only the version answer.
    effect->user = &recorder;
    effect->dispatcher(effect, effOpen, 0, 0, nullptr, 0.0f);
    loaded.effect = effect;
    return loaded;
}

std::optional<std::string> runEffectCommand(const std::string& line, AEffect& effect,
                                            AudioFeed& audio, HostRecorder& recorder) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    int index = -1;
    if (command == "info") {
        return info(effect);
    }
    if (command == "events") {
        return "ok " + recorder.takeEvents();
    }
    if (command == "get") {
        // A missing or unparsable index gives the error; the parsed index goes to the effect as it
        // is.
        return words >> index ? "ok " + valueText(effect.getParameter(&effect, index))
                              : "error get needs an index";
    }
    if (command == "set") {
        float value = 0.0f;
        if (!(words >> index >> value)) {
            return "error set needs an index and a value";
        }
        effect.setParameter(&effect, index, value);
        return "ok";
    }
    if (command == "program") {
        // Far more than the 24 characters a program name may have, as hosts give.
        char name[256] = {};
        // effGetProgram answers the current index as its result, while effGetProgramName writes
        // into name, which stays empty if the effect writes nothing.
        const VstIntPtr current = effect.dispatcher(&effect, effGetProgram, 0, 0, nullptr, 0.0f);
        effect.dispatcher(&effect, effGetProgramName, 0, 0, name, 0.0f);
        return "ok " + std::to_string(current) + " " + name;
    }
    if (command == "audio") {
        std::string state;
        words >> state;
        if (state == "on") {
            audio.start();
        } else if (state == "off") {
            audio.stop();
        } else {
            return "error audio on or off";
        }
        return "ok";
    }
    // Returning nothing rather than an error lets HostCommands::run go on to its window commands.
    return std::nullopt;
}
