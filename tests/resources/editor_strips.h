// The editor's seventeen bitmaps in frame pixels: their sizes, film-strip layouts and where the
// editor shows them.
#pragma once

#include "toolkit/rect.h"

#include <cstdint>

namespace toolkit::testing {

struct Strip {
    std::int32_t id;
    std::int32_t width;
    std::int32_t height;
    std::int32_t images;
    // Where the editor shows it over the panel; empty for the pictures drawn elsewhere.
    CRect place;
};

inline constexpr std::int32_t kPanel = 12128;
inline constexpr std::int32_t kAbout = 12200;

inline constexpr Strip kStrips[] = {
    {kPanel, 400, 309, 1, {}},
    {12129, 106, 234, 3, {262, 46, 368, 124}},
    {12151, 100, 43, 1, {}},
    {12171, 114, 4674, 41, {143, 143, 257, 257}},
    {12173, 114, 2394, 21, {28, 143, 142, 257}},
    {12177, 114, 6954, 61, {258, 143, 372, 257}},
    {12181, 70, 490, 7, {50, 50, 120, 120}},
    {kAbout, 400, 276, 1, {}},
    {19991, 12, 56, 4, {327, 278, 339, 292}},
    {19992, 12, 56, 4, {327, 294, 339, 308}},
    {19993, 12, 56, 4, {119, 294, 131, 308}},
    {19994, 12, 56, 4, {55, 294, 67, 308}},
    {19995, 12, 56, 4, {302, 278, 314, 292}},
    {19996, 12, 56, 4, {302, 294, 314, 308}},
    {19997, 31, 70, 5, {269, 285, 300, 299}},
    {19998, 12, 56, 4, {119, 278, 131, 292}},
    {19999, 12, 56, 4, {55, 278, 67, 292}},
};

} // namespace toolkit::testing
