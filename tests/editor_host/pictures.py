"""PNG pictures read through cairo, and their comparison.

Bitmaps are copied pixel for pixel by both back ends, so pictures must agree exactly, except where
text is drawn: GDI under Wine and cairo on the headless back end hint and smooth glyphs
differently. There the average colour must agree within a tolerance, which still catches text
that is missing, misplaced or of another colour.

Bitmaps drawn at another size than their own (the editor at 150 %) are filtered, and each system
filters in its own way: there every pixel may differ a little, and the picture as a whole must
agree on average, which still catches a bitmap missing, misplaced, unfiltered or fringed.
"""

import cairo

# Largest difference of a channel's average over a text area, out of 255.
TEXT_AREA_TOLERANCE = 12.0
# Largest difference of a channel of one filtered pixel, and of a channel's average difference over
# a filtered picture, out of 255.
FILTERED_PIXEL_TOLERANCE = 40
FILTERED_AVERAGE_TOLERANCE = 0.5


class Picture:
    def __init__(self, width, height, rows):
        self.width = width
        self.height = height
        self._rows = rows  # per row, the (red, green, blue) planes as bytes

    @classmethod
    def load(cls, path):
        surface = cairo.ImageSurface.create_from_png(path)
        width, height, stride = surface.get_width(), surface.get_height(), surface.get_stride()
        data = bytes(surface.get_data())
        rows = []
        for y in range(height):
            row = data[y * stride : y * stride + 4 * width]
            # cairo keeps pixels as native 32-bit words: blue, green, red, alpha in memory.
            rows.append((row[2::4], row[1::4], row[0::4]))
        return cls(width, height, rows)

    def pixel(self, x, y):
        return tuple(plane[x] for plane in self._rows[y])

    def crop(self, left, top, right, bottom):
        rows = [tuple(plane[left:right] for plane in row) for row in self._rows[top:bottom]]
        return Picture(right - left, bottom - top, rows)

    def average(self, left, top, right, bottom):
        count = (right - left) * (bottom - top)
        return tuple(
            sum(sum(row[c][left:right]) for row in self._rows[top:bottom]) / count
            for c in range(3)
        )

    def row_matches(self, other, y):
        return self._rows[y] == other._rows[y]


def _inside(x, y, area):
    left, top, right, bottom = area
    return left <= x < right and top <= y < bottom


def differences(actual, expected, text_areas=(), filtered=False):
    """Answers a list of what differs (empty when the pictures match), each a short text;
    filtered: the pictures' bitmaps were filtered, each in its own way."""
    if (actual.width, actual.height) != (expected.width, expected.height):
        return [f"size {actual.width}x{actual.height}, expected {expected.width}x{expected.height}"]
    found = []
    allowed = FILTERED_PIXEL_TOLERANCE if filtered else 0
    total = [0, 0, 0]
    for y in range(actual.height):
        if actual.row_matches(expected, y):
            continue
        for x in range(actual.width):
            have, want = actual.pixel(x, y), expected.pixel(x, y)
            if have == want or any(_inside(x, y, area) for area in text_areas):
                continue
            apart = [abs(h - w) for h, w in zip(have, want)]
            total = [t + a for t, a in zip(total, apart)]
            if max(apart) > allowed:
                found.append(f"({x},{y}) {have} expected {want}")
    average = [t / (actual.width * actual.height) for t in total]
    if filtered and max(average) > FILTERED_AVERAGE_TOLERANCE:
        found.append(f"average difference {average}")
    for area in text_areas:
        have, want = actual.average(*area), expected.average(*area)
        if any(abs(h - w) > TEXT_AREA_TOLERANCE for h, w in zip(have, want)):
            found.append(f"text area {area}: average {have}, expected {want}")
    return found
