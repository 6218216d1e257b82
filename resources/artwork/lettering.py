"""Text as outlines read straight from pinned font files.

The glyphs come from the font files themselves (no font matching, no hinting, no font cache), so
the same letters land on the same pixels on every machine that has these Debian packages.
"""

from fontTools.pens.basePen import BasePen
from fontTools.ttLib import TTFont

ROUTED_GOTHIC = "/usr/share/fonts/truetype/routed-gothic/routed-gothic.ttf"
ROUTED_GOTHIC_WIDE = "/usr/share/fonts/truetype/routed-gothic/routed-gothic-wide.ttf"
TITLE_FACE = "/usr/share/fonts/opentype/urw-base35/URWBookman-DemiItalic.otf"


class _CairoPen(BasePen):
    def __init__(self, glyph_set, context, x, y, scale):
        super().__init__(glyph_set)
        self.context, self.x, self.y, self.scale = context, x, y, scale

    def _point(self, point):
        return (self.x + point[0] * self.scale, self.y - point[1] * self.scale)

    def _moveTo(self, p):
        self.context.move_to(*self._point(p))

    def _lineTo(self, p):
        self.context.line_to(*self._point(p))

    def _curveToOne(self, p1, p2, p3):
        self.context.curve_to(*self._point(p1), *self._point(p2), *self._point(p3))

    def _closePath(self):
        self.context.close_path()


class Face:
    def __init__(self, path):
        font = TTFont(path)
        self.glyphs = font.getGlyphSet()
        self.cmap = font.getBestCmap()
        self.metrics = font["hmtx"]
        self.units = font["head"].unitsPerEm

    def width(self, text, size, tracking=0.0):
        scale = size / self.units
        advances = [self.metrics[self.cmap[ord(c)]][0] * scale for c in text]
        return sum(advances) + tracking * (len(text) - 1)

    def add_path(self, context, text, x, y, size, tracking=0.0):
        """Adds text's outlines with its baseline starting at (x, y)."""
        scale = size / self.units
        for c in text:
            name = self.cmap[ord(c)]
            self.glyphs[name].draw(_CairoPen(self.glyphs, context, x, y, scale))
            x += self.metrics[name][0] * scale + tracking


_faces = {}


def face(path):
    if path not in _faces:
        _faces[path] = Face(path)
    return _faces[path]


def add_text(context, text, x, y, size, path=ROUTED_GOTHIC, align="centre", tracking=0.0):
    """Adds text's outlines at baseline y; x is the centre, left or right end as align says."""
    f = face(path)
    width = f.width(text, size, tracking)
    left = {"centre": x - width / 2, "left": x, "right": x - width}[align]
    f.add_path(context, text, left, y, size, tracking)

