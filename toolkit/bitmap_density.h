// The bitmaps drawn at twice the size: each resource id N has its twin at N + this offset.
#pragma once

#include <cstdint>

namespace toolkit {

inline constexpr std::int32_t kDoubleDensityIdOffset = 10000;

} // namespace toolkit
