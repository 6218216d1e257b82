// The host's features as instantiate and the UI's instantiate receive them: a null-terminated list
// of URIs with their data.
#pragma once

#include <lv2/core/lv2.h>

#include <cstring>

namespace amberlow::lv2 {

// The data of the feature named uri, or null when the host does not offer it.
inline void* featureData(const LV2_Feature* const* features, const char* uri) {
    for (; features && *features; ++features) {
        if (std::strcmp((*features)->URI, uri) == 0) {
            return (*features)->data;
        }
    }
    return nullptr;
}

} // namespace amberlow::lv2
