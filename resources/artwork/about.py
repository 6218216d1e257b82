"""The about picture: the title in warm light on a dark lacquered plate, with a drawing of the
optical cell the compressor is named for. The version text the code writes at the right of the
title line lands on a calm, dark area."""

import math

import cairo

from . import finish, geometry, lettering
from .lettering import ROUTED_GOTHIC, ROUTED_GOTHIC_WIDE, TITLE_FACE

GOLD = (232, 190, 112)
GOLD_DIM = (176, 140, 88)
TEXT = (214, 204, 184)
GLOW = (255, 176, 72)
GRAIN_SEED = 1963

LINES = (
    "An optical gain cell: a lamp that glows with the signal,",
    "a light-dependent resistor that answers it, and a valve",
    "stage behind them for warmth.",
)


def _plate(context, width, height):
    gradient = cairo.LinearGradient(0, 0, 0, height)
    gradient.add_color_stop_rgb(0.0, *finish.rgb((38, 28, 24)))
    gradient.add_color_stop_rgb(1.0, *finish.rgb((18, 13, 11)))
    context.rectangle(0, 0, width, height)
    context.set_source(gradient)
    context.fill()
    finish.grain(context, width, height, GRAIN_SEED, 0.03)
    # Lamplight from the cell drawing, falling off across the plate.
    glow = cairo.RadialGradient(92, 178, 4, 92, 178, 150)
    glow.add_color_stop_rgba(0.0, *finish.rgba(GLOW, 0.32))
    glow.add_color_stop_rgba(1.0, *finish.rgba(GLOW, 0.0))
    context.rectangle(0, 0, width, height)
    context.set_source(glow)
    context.fill()
    context.rectangle(3.5, 3.5, width - 7, height - 7)
    context.set_line_width(1)
    context.set_source_rgba(*finish.rgba(GOLD_DIM, 0.6))
    context.stroke()


def _text(context, text, x, baseline, size, colour, path=ROUTED_GOTHIC, align="left",
          tracking=0.0):
    lettering.add_text(context, text, x, baseline, size, path, align, tracking)
    context.set_source_rgba(*finish.rgba(colour))
    context.fill()


def _light_ray(context, x0, y0, x1, y1):
    context.move_to(x0, y0)
    context.line_to(x1, y1)
    context.stroke()
    angle = math.atan2(y1 - y0, x1 - x0)
    for barb in (angle - 0.45, angle + 0.45):
        context.move_to(x1, y1)
        context.line_to(x1 - 5 * math.cos(barb), y1 - 5 * math.sin(barb))
        context.stroke()


def _cell(context):
    """The lamp and the photoresistor as a schematic drawn in light."""
    lamp = (62, 178)
    glow = cairo.RadialGradient(*lamp, 2, *lamp, 30)
    glow.add_color_stop_rgba(0.0, 1, 0.93, 0.75, 0.9)
    glow.add_color_stop_rgba(0.35, *finish.rgba(GLOW, 0.5))
    glow.add_color_stop_rgba(1.0, *finish.rgba(GLOW, 0.0))
    context.arc(*lamp, 30, 0, 2 * math.pi)
    context.set_source(glow)
    context.fill()
    context.set_source_rgba(*finish.rgba(GOLD))
    context.set_line_width(1.6)
    context.set_line_cap(cairo.LINE_CAP_ROUND)
    context.arc(*lamp, 13, 0, 2 * math.pi)
    context.stroke()
    for sx, sy in ((1, 1), (1, -1)):
        context.move_to(lamp[0] - 9 * sx, lamp[1] - 9 * sy)
        context.line_to(lamp[0] + 9 * sx, lamp[1] + 9 * sy)
        context.stroke()
    for y in (168, 188):
        _light_ray(context, 82, y, 100, y)
    resistor = (126, 178)
    context.arc(*resistor, 17, 0, 2 * math.pi)
    context.stroke()
    context.rectangle(resistor[0] - 11, resistor[1] - 4, 22, 8)
    context.stroke()
    for x in (resistor[0] - 28, resistor[0] + 11):
        context.move_to(x, resistor[1])
        context.line_to(x + 17, resistor[1])
        context.stroke()
    context.move_to(lamp[0] - 13, lamp[1])
    context.line_to(lamp[0] - 30, lamp[1])
    context.stroke()
    _text(context, "LAMP", lamp[0], 214, 7, GOLD_DIM, align="centre", tracking=1.0)
    _text(context, "CELL", resistor[0], 214, 7, GOLD_DIM, align="centre", tracking=1.0)


def draw_about(density):
    width, height = geometry.ABOUT_SIZE
    surface, context = finish.new_surface(width, height, density)
    _plate(context, width, height)
    # The title ends just left of the version text and shares its baseline.
    version_left, version_bottom = geometry.VERSION_TEXT[0], geometry.VERSION_TEXT[3]
    baseline = version_bottom - 1
    _text(context, "Tav Amberlow", version_left - 7, baseline, 30, GOLD, TITLE_FACE,
          align="right", tracking=0.4)
    _text(context, "opto compressor", version_left - 7, baseline + 20, 10, TEXT, ROUTED_GOTHIC_WIDE,
          align="right", tracking=2.2)
    # A faint rule: one whole frame pixel high, so that it stays one crisp line at every density
    # instead of a line and a fraction; 0.564 is as faint as a 0.8-pixel band at 0.7 on one row.
    context.rectangle(40, 112, width - 80, 1)
    context.set_source_rgba(*finish.rgba(GOLD_DIM, 0.564))
    context.fill()
    _cell(context)
    for i, line in enumerate(LINES):
        _text(context, line, 172, 160 + 14 * i, 8, TEXT)
    _text(context, "TAV SOUNDLABS", 172, 216, 7.5, GOLD_DIM, ROUTED_GOTHIC_WIDE, tracking=1.6)
    _text(context, "Click to close", width / 2, height - 16, 7.5, GOLD_DIM, align="centre",
          tracking=0.8)
    return surface
