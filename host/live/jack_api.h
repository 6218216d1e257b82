// The JACK library's functions that the live client calls, looked up when it starts rather than
// linked, so that the other commands run on systems without JACK.
#pragma once

#include "host/plugin_library.h"

#include <jack/jack.h>

#include <memory>
#include <string>

#define AMBERLOW_JACK_FUNCTIONS(F)                                                                 \
    F(jack_client_open)                                                                            \
    F(jack_client_close)                                                                           \
    F(jack_get_client_name)                                                                        \
    F(jack_activate)                                                                               \
    F(jack_deactivate)                                                                             \
    F(jack_get_sample_rate)                                                                        \
    F(jack_get_buffer_size)                                                                        \
    F(jack_last_frame_time)                                                                        \
    F(jack_set_process_callback)                                                                   \
    F(jack_set_buffer_size_callback)                                                               \
    F(jack_set_sample_rate_callback)                                                               \
    F(jack_set_xrun_callback)                                                                      \
    F(jack_set_port_connect_callback)                                                              \
    F(jack_on_info_shutdown)                                                                       \
    F(jack_port_register)                                                                          \
    F(jack_port_name)                                                                              \
    F(jack_port_by_id)                                                                             \
    F(jack_port_get_buffer)                                                                        \
    F(jack_get_ports)                                                                              \
    F(jack_connect)                                                                                \
    F(jack_free)

struct JackApi {
#define AMBERLOW_JACK_MEMBER(name) decltype(&::name) name = nullptr;
    AMBERLOW_JACK_FUNCTIONS(AMBERLOW_JACK_MEMBER)
#undef AMBERLOW_JACK_MEMBER

    // The installed JACK library's functions, loaded once for the life of the process; null, with
    // the reason in error, when it is missing.
    static const JackApi* load(std::string& error);

private:
    std::unique_ptr<PluginLibrary> library_;
};
