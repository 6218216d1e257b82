// The bytes a setting holds, as the tests write and expect them.
#pragma once

#include "presets/little_endian_float.h"

#include <vector>

using Bytes = std::vector<unsigned char>;

// A number setting: the float's four bytes, least significant first.
inline Bytes floatBytes(float value) {
    const auto bytes = littleEndianBytes(value);
    return {bytes.begin(), bytes.end()};
}
