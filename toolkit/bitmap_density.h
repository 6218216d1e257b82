// The editor's bitmap resources come in two densities: each picture in frame pixels, and drawn
// again from the same geometry at twice the density for windows shown at 150 % or 200 %. The dense
// twin lies a fixed distance above its id, so whoever knows a bitmap's id finds its twin.
#pragma once

#include <cstdint>

namespace toolkit {

// Resource ids stay within 16 bits with the offset added: the frame-pixel ids end below 20000.
inline constexpr std::int32_t kDoubleDensityIdOffset = 10000;

} // namespace toolkit
