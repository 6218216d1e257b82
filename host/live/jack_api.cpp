#include "host/live/jack_api.h"

namespace {

// The name every JACK implementation installs its client library under (JACK 2, PipeWire's).
constexpr const char* kLibrary = "libjack.so.0";

} // namespace

const JackApi* JackApi::load(std::string& error) {
    // Never unloaded, not even at exit: JACK's exit handlers, and the leak checker's report on
    // what the library keeps, run after static objects are destroyed.
    static const JackApi* loaded = nullptr;
    if (loaded) {
        return loaded;
    }
    auto api = std::make_unique<JackApi>();
    api->library_ = PluginLibrary::load(kLibrary, error);
    if (!api->library_) {
        error = "the JACK library (" + std::string(kLibrary) +
                ") is not installed: install libjack-jackd2-0 or pipewire-jack";
        return nullptr;
    }
#define AMBERLOW_JACK_RESOLVE(name)                                                                \
    api->name = reinterpret_cast<decltype(api->name)>(api->library_->symbol(#name));               \
    if (!api->name) {                                                                              \
        error = std::string(kLibrary) + " has no " #name;                                          \
        return nullptr;                                                                            \
    }
    AMBERLOW_JACK_FUNCTIONS(AMBERLOW_JACK_RESOLVE)
#undef AMBERLOW_JACK_RESOLVE
    loaded = api.release();
    return loaded;
}
