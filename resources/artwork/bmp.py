"""Writes a cairo image surface as an uncompressed 24-bit Windows bitmap.

Bottom-up rows padded to four bytes behind a 40-byte info header: the layout both Windows'
resource loader and the headless back end read.
"""

import struct

FILE_HEADER_SIZE = 14
INFO_HEADER_SIZE = 40


def bmp_bytes(surface):
    surface.flush()
    width, height = surface.get_width(), surface.get_height()
    stride = surface.get_stride()
    data = bytes(surface.get_data())
    row_size = (width * 3 + 3) & ~3
    pixels = bytearray(row_size * height)
    for y in range(height):
        # Cairo keeps 32-bit pixels in native (little-endian) order: B, G, R, unused.
        source = data[(height - 1 - y) * stride:(height - 1 - y) * stride + width * 4]
        row = bytearray(width * 3)
        row[0::3] = source[0::4]
        row[1::3] = source[1::4]
        row[2::3] = source[2::4]
        pixels[y * row_size:y * row_size + width * 3] = row
    offset = FILE_HEADER_SIZE + INFO_HEADER_SIZE
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    # 2835 pixels per metre is 72 dpi; no palette, no compression.
    info_header = struct.pack("<IiiHHIIiiII", INFO_HEADER_SIZE, width, height, 1, 24, 0,
                              len(pixels), 2835, 2835, 0, 0)
    return file_header + info_header + bytes(pixels)


def write_bmp(surface, path):
    with open(path, "wb") as out:
        out.write(bmp_bytes(surface))
