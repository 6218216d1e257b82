// A bitmap for as long as this holder lives, the controls made with it taking their own
// references.
#pragma once

#include "toolkit/bitmap.h"

#include <cstdint>

class LoadedBitmap {
public:
    explicit LoadedBitmap(std::int32_t id) : bitmap_(new toolkit::CBitmap(id)) {}
    ~LoadedBitmap() { bitmap_->forget(); }
    LoadedBitmap(const LoadedBitmap&) = delete;
    LoadedBitmap& operator=(const LoadedBitmap&) = delete;
    toolkit::CBitmap* get() const { return bitmap_; }

private:
    toolkit::CBitmap* bitmap_;
};
