/*
 * Decodes an uncompressed 8, 24 or 32-bit BMP held in memory into a new Cairo RGB24 image surface,
 * which the caller owns, and returns null on any header it refuses or any size the buffer cannot
 * hold. Rows are read bottom-up unless the height is negative, and palette indices are mapped
 * through the colour table.
 */
#include "toolkit/platform/cairo/bmp_decoder.h"

#include <cstdint>

namespace toolkit::cairo {

namespace {

// Little-endian: the bytes 0x34, 0x12 read as 0x1234.
std::uint32_t readLe(const unsigned char* p, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        value = (value << 8) | p[i];
    }
    return value;
}

constexpr std::size_t kFileHeader = 14;
constexpr std::size_t kInfoHeader = 40;
constexpr std::int32_t kLargestSide = 1 << 15;

} // namespace

cairo_surface_t* decodeBmp(const unsigned char* data, std::size_t size) {
    if (!data || size < kFileHeader + kInfoHeader || data[0] != 'B' || data[1] != 'M') {
        return nullptr;
    }
    const std::size_t pixelsAt = readLe(data + 10, 4);
    const unsigned char* info = data + kFileHeader;
    const std::size_t infoSize = readLe(info, 4);
    const auto width = static_cast<std::int32_t>(readLe(info + 4, 4));
    const auto rawHeight = static_cast<std::int32_t>(readLe(info + 8, 4));
    const std::uint32_t bits = readLe(info + 14, 2);
    const std::uint32_t compression = readLe(info + 16, 4);
    const bool topDown = rawHeight < 0;
    const std::int32_t height = topDown ? -rawHeight : rawHeight;
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide ||
        (bits != 8 && bits != 24 && bits != 32) || (compression != 0 && compression != 3)) {
        return nullptr;
    }
    // Rows are padded to whole 4-byte words: width 3 at 24 bits gives (72+31)/32*4 = 12 bytes.
    const std::size_t stride = ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
    // Compared as size - pixelsAt, after checking pixelsAt, so that the sum cannot overflow.
    if (pixelsAt > size || stride * static_cast<std::size_t>(height) > size - pixelsAt) {
        return nullptr;
    }
    const unsigned char* palette = info + infoSize;
    std::size_t paletteEntries = 0;
    if (bits == 8) {
        paletteEntries = readLe(info + 32, 4);
        // A count of 0, or one above 256, means 256 entries; the table must end before the pixels
        // begin.
        if (paletteEntries == 0 || paletteEntries > 256) {
            paletteEntries = 256;
        }
        if (kFileHeader + infoSize + paletteEntries * 4 > pixelsAt) {
            return nullptr;
        }
    }

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    // Cairo needs a flush before its data is written directly and mark_dirty after.
    cairo_surface_flush(surface);
    unsigned char* target = cairo_image_surface_get_data(surface);
    const int targetStride = cairo_image_surface_get_stride(surface);
    for (std::int32_t y = 0; y < height; ++y) {
        // Without top-down rows, row 0 of the surface reads the last stored row.
        const std::int32_t sourceRow = topDown ? y : height - 1 - y;
        const unsigned char* row = data + pixelsAt + stride * static_cast<std::size_t>(sourceRow);
        auto* out = reinterpret_cast<std::uint32_t*>(target + targetStride * y);
        for (std::int32_t x = 0; x < width; ++x) {
            const unsigned char* bgr = nullptr;
            if (bits == 8) {
                const std::size_t index = row[x];
                // An index past the table reads entry 0.
                bgr = palette + (index < paletteEntries ? index : 0) * 4;
            } else {
                bgr = row + static_cast<std::size_t>(x) * (bits / 8);
            }
            // The source bytes are B, G, R; a 32-bit pixel's fourth byte is ignored.
            out[x] = (std::uint32_t{bgr[2]} << 16) | (std::uint32_t{bgr[1]} << 8) | bgr[0];
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

} // namespace toolkit::cairo
