// A 32-bit top-down DIB section selected into a memory context of its own, whose pixels the
// program reads and writes directly (after GdiFlush for what GDI drew into it).
#pragma once

#include "toolkit/platform/win32/area_average.h"
#include "toolkit/platform/win32/win32.h"

namespace toolkit::win32 {

class PixelSurface {
public:
    PixelSurface(HDC compatibleWith, std::int32_t width, std::int32_t height);
    ~PixelSurface();
    PixelSurface(const PixelSurface&) = delete;
    PixelSurface& operator=(const PixelSurface&) = delete;

    // False when the system could not create it; it then has no pixels.
    bool isValid() const { return rows_.pixels.data() != nullptr; }
    HDC dc() const { return dc_; }
    const PixelRows& rows() const { return rows_; }

private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    PixelRows rows_;
};

} // namespace toolkit::win32
