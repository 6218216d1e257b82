/*
 * Creates a 32-bit DIB section and a compatible memory context with it selected, and exposes its
 * pixels as rows. If either creation fails, nothing is kept and the surface stays invalid. The
 * destructor restores the earlier selection before deleting both.
 */
#include "toolkit/platform/win32/pixel_surface.h"

namespace toolkit::win32 {

PixelSurface::PixelSurface(HDC compatibleWith, std::int32_t width, std::int32_t height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // Negative: the first row is the top one.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(compatibleWith, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap_) {
        return;
    }
    dc_ = CreateCompatibleDC(compatibleWith);
    if (!dc_) {
        // Deleting the bitmap here leaves a failed surface owning nothing.
        DeleteObject(bitmap_);
        bitmap_ = nullptr;
        return;
    }
    previous_ = SelectObject(dc_, bitmap_);
    // Rows of 32-bit pixels need no padding, so a 4 by 3 surface is 12 contiguous values.
    rows_ = {{static_cast<std::uint32_t*>(bits), static_cast<std::size_t>(width) * height},
             width,
             height};
}

PixelSurface::~PixelSurface() {
    if (dc_) {
        SelectObject(dc_, previous_);
        DeleteDC(dc_);
    }
    if (bitmap_) {
        DeleteObject(bitmap_);
    }
}

} // namespace toolkit::win32
