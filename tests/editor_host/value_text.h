// Parameter values as the host reports them to the driver: enough digits to give back the exact
// 32-bit float.
#pragma once

#include <cstdio>
#include <string>

inline std::string valueText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}
