// The images of the panel's button strips, top to bottom: at rest, under the pointer, pressed.
#pragma once

#include <cstdint>

namespace button_images {
inline constexpr std::int32_t kPointerOver = 1;
inline constexpr std::int32_t kPressed = 2;
} // namespace button_images
