"""The painted front panel: paint, title, knob scales, meter window, switch legends and the
preset bar's labels, name field and menu symbol."""

import math
import random

import cairo

from . import finish, geometry, lettering
from .lettering import ROUTED_GOTHIC, ROUTED_GOTHIC_WIDE, TITLE_FACE

GRAIN_SEED = 1959
SCRATCH_SEED = 1971
BAND_TOP = 272
LABEL_SIZE = 7.5


class Scale:
    """Ticks on every tick_step-th image, numbers on every number_step-th, labelled by label; the
    knob's name below it and its unit in the gap at the bottom of the scale."""

    def __init__(self, knob, tick_step, number_step, label, name, unit):
        self.knob, self.tick_step, self.number_step = knob, tick_step, number_step
        self.label, self.name, self.unit = label, name, unit


SCALES = (
    Scale(geometry.TIME_KNOB, 1, 2, lambda i: str(i // 2), "TIME", ""),
    Scale(geometry.COMPRESSION_KNOB, 2, 4, lambda i: str(i // 4), "COMPRESSION", ""),
    Scale(geometry.OUTPUT_KNOB, 2, 10, lambda i: str(i // 2), "OUTPUT", "dB"),
)
# Baseline of the legends under the meter, the ratio knob and the switch.
LEGEND_BASELINE = 129


def _paint(context, width, height):
    gradient = cairo.LinearGradient(0, 0, width * 0.6, height)
    gradient.add_color_stop_rgb(0.0, *finish.rgb(finish.PAINT_LIGHT))
    gradient.add_color_stop_rgb(1.0, *finish.rgb(finish.PAINT_DARK))
    context.rectangle(0, 0, width, height)
    context.set_source(gradient)
    context.fill()
    band = cairo.LinearGradient(0, BAND_TOP, 0, height)
    band.add_color_stop_rgb(0.0, *finish.rgb(finish.mix(finish.BAND, (255, 255, 255), 0.08)))
    band.add_color_stop_rgb(1.0, *finish.rgb(finish.BAND))
    context.rectangle(0, BAND_TOP, width, height - BAND_TOP)
    context.set_source(band)
    context.fill()
    finish.grain(context, width, height, GRAIN_SEED, 0.035)
    _scratches(context, width, BAND_TOP)
    # The photograph's falloff: the light is strongest on the upper middle of the panel.
    falloff = cairo.RadialGradient(width * 0.45, height * 0.3, height * 0.3,
                                   width * 0.45, height * 0.3, width * 0.75)
    falloff.add_color_stop_rgba(0.0, 0, 0, 0, 0.0)
    falloff.add_color_stop_rgba(1.0, 0, 0, 0, 0.22)
    context.rectangle(0, 0, width, height)
    context.set_source(falloff)
    context.fill()
    # The seam between paint and band: a shadow under the painted edge, a lit lip below it.
    context.rectangle(0, BAND_TOP, width, 1)
    context.set_source_rgba(0, 0, 0, 0.5)
    context.fill()
    context.rectangle(0, BAND_TOP + 1, width, 1)
    context.set_source_rgba(1, 0.9, 0.75, 0.12)
    context.fill()
    # Bevelled outer edge.
    context.rectangle(0.5, 0.5, width - 1, height - 1)
    context.set_line_width(1)
    context.set_source_rgba(1, 0.95, 0.85, 0.35)
    context.stroke()
    context.move_to(width - 0.5, 0)
    context.line_to(width - 0.5, height - 0.5)
    context.line_to(0, height - 0.5)
    context.set_source_rgba(0, 0, 0, 0.45)
    context.stroke()


def _scratches(context, width, height):
    """Years of use: faint hairlines in the paint, mostly along the panel."""
    generator = random.Random(SCRATCH_SEED)
    context.set_line_width(0.5)
    for _ in range(40):
        x, y = generator.uniform(0, width), generator.uniform(0, height)
        angle = generator.gauss(0, 0.35)
        length = generator.uniform(4, 26)
        context.move_to(x, y)
        context.line_to(x + length * math.cos(angle), y + length * math.sin(angle))
        context.set_source_rgba(1, 0.95, 0.85, generator.uniform(0.04, 0.12))
        context.stroke()


def _label(context, text, x, baseline, size=LABEL_SIZE, path=ROUTED_GOTHIC, tracking=0.6,
           ink=finish.INK, align="centre"):
    def mark(c):
        lettering.add_text(c, text, x, baseline, size, path, align, tracking)
        c.fill()

    finish.engrave(context, mark, ink)


def _title(context):
    _label(context, "Tav Amberlow", 200, 40, size=21, path=TITLE_FACE, tracking=0.3)
    _label(context, "opto compressor", 200, 53, size=8, path=ROUTED_GOTHIC_WIDE, tracking=1.4)


def _tick(context, cx, cy, direction, inner, outer, width):
    def mark(c):
        c.move_to(cx + direction[0] * inner, cy + direction[1] * inner)
        c.line_to(cx + direction[0] * outer, cy + direction[1] * outer)
        c.set_line_width(width)
        c.set_line_cap(cairo.LINE_CAP_ROUND)
        c.stroke()

    finish.engrave(context, mark)


def _number(context, text, cx, cy, direction, radius, size):
    # Digits sit centred on their ray: baseline a little below the ray's point.
    x = cx + direction[0] * radius
    y = cy + direction[1] * radius + size * 0.36
    _label(context, text, x, y, size=size, tracking=0.2)


def _knob_scale(context, scale):
    knob = scale.knob
    cx, cy = knob.centre
    r = knob.radius
    for image in range(0, knob.images, scale.tick_step):
        direction = geometry.knob_direction(geometry.knob_value(image, knob.images))
        major = image % scale.number_step == 0
        _tick(context, cx, cy, direction, r + 3.5, r + (9 if major else 6.5), 1.3 if major else 0.9)
        if major:
            _number(context, scale.label(image), cx, cy, direction, r + 17.5, 8.5)
    _label(context, scale.name, cx, knob.rect[3] + 7, tracking=1.2)
    if scale.unit:
        _label(context, scale.unit, cx, cy + r + 17, size=7, tracking=0.4)


def _ratio_scale(context):
    knob = geometry.RATIO_KNOB
    cx, cy = knob.centre
    for image, name in enumerate(geometry.RATIO_NAMES):
        direction = geometry.knob_direction(geometry.knob_value(image, knob.images))
        _tick(context, cx, cy, direction, knob.radius + 2.5, knob.radius + 5, 1.2)
        _number(context, name, cx, cy, direction, knob.radius + 11.5, 7)
    _label(context, "RATIO", cx, LEGEND_BASELINE, tracking=1.2)


def _meter_window(context):
    left, top, right, bottom = geometry.METER_FACE
    margin = 6

    def bezel(c):
        c.rectangle(left - margin, top - margin, right - left + 2 * margin,
                    bottom - top + 2 * margin)

    finish.soft_shadow(context, bezel, blur=2.5)
    bezel(context)
    frame = cairo.LinearGradient(left - margin, top - margin, right + margin, bottom + margin)
    frame.add_color_stop_rgb(0.0, *finish.rgb((80, 66, 56)))
    frame.add_color_stop_rgb(1.0, *finish.rgb((24, 19, 16)))
    context.set_source(frame)
    context.fill()
    # Chamfer: the bezel's outer edge lit on top and left, the opening's inner edge the opposite.
    context.rectangle(left - margin + 0.5, top - margin + 0.5, right - left + 2 * margin - 1,
                      bottom - top + 2 * margin - 1)
    context.set_line_width(1)
    context.set_source_rgba(1, 0.92, 0.8, 0.25)
    context.stroke()
    context.rectangle(left - 1.5, top - 1.5, right - left + 3, bottom - top + 3)
    context.set_source_rgba(0, 0, 0, 0.8)
    context.set_line_width(2)
    context.stroke()
    inset = margin / 2 + 0.5
    for x in (left - inset, right + inset):
        for y in (top - inset, bottom + inset):
            finish.screw(context, x, y, 1.9, 45)
    _label(context, "GAIN REDUCTION", (left + right) / 2, LEGEND_BASELINE, tracking=1.2)


def _switch_legends(context):
    px, py = geometry.SWITCH_PIVOT
    for degrees, legend in zip(geometry.SWITCH_DEGREES, geometry.SWITCH_LEGENDS):
        # Each legend sits a little above its lever position, clear of the lever's ball.
        lifted = math.radians(degrees * 0.85)
        _label(context, legend, px + math.sin(lifted) * 46, py - math.cos(lifted) * 46 + 2.5,
               tracking=0.8)
        dx, dy = math.sin(math.radians(degrees)), -math.cos(math.radians(degrees))
        _tick(context, px, py, (dx, dy), 36, 38.5, 1.6)
    _label(context, "PROCESS", px, LEGEND_BASELINE, tracking=1.2)


def _name_field(context):
    left, top, right, bottom = geometry.NAME_FIELD
    # Recessed: the box's upper and left walls in shadow, its lower lip lit.
    context.rectangle(left - 2, top - 2, right - left + 4, bottom - top + 4)
    context.set_source_rgba(0, 0, 0, 0.55)
    context.fill()
    context.rectangle(left - 1, bottom, right - left + 2, 2)
    context.rectangle(right, top - 1, 2, bottom - top + 2)
    context.set_source_rgba(1, 0.92, 0.8, 0.22)
    context.fill()
    context.rectangle(left, top, right - left, bottom - top)
    context.set_source_rgb(*finish.rgb(geometry.NAME_FIELD_COLOUR))
    context.fill()


def _menu_symbol(context):
    left, top, right, bottom = geometry.MENU_SYMBOL
    cx, cy = (left + right) / 2, (top + bottom) / 2
    context.move_to(cx - 4, cy - 2)
    context.line_to(cx + 4, cy - 2)
    context.line_to(cx, cy + 3)
    context.close_path()
    context.set_source_rgba(*finish.rgba(finish.BAND_INK))
    context.fill()


def _preset_bar(context):
    # Each row's label sits between its red button on the left and its green one on the right.
    for store, recall, text in ((geometry.SAVE_PRESET, geometry.LOAD_PRESET, "PRESET"),
                                (geometry.SAVE_BANK, geometry.LOAD_BANK, "BANK"),
                                (geometry.STORE_A, geometry.RECALL_A, "A"),
                                (geometry.STORE_B, geometry.RECALL_B, "B")):
        _label(context, text, (store.rect[2] + recall.rect[0]) / 2,
               (store.rect[1] + store.rect[3]) / 2 + 2.5, size=7, tracking=1.2,
               ink=finish.BAND_INK)
    _label(context, "FILE", 30, 296.5, size=6, ink=finish.BAND_INK, tracking=0.8)
    _label(context, "MEMORY", 366, 296.5, size=6, ink=finish.BAND_INK, tracking=0.8)
    _name_field(context)
    _menu_symbol(context)


def draw_panel(density):
    """The panel without the arrow buttons, which draw themselves over it."""
    width, height = geometry.PANEL_SIZE
    surface, context = finish.new_surface(width, height, density)
    _paint(context, width, height)
    _title(context)
    for scale in SCALES:
        _knob_scale(context, scale)
    _ratio_scale(context)
    _meter_window(context)
    _switch_legends(context)
    _preset_bar(context)
    for x, y, slot in ((9, 9, 30), (391, 9, 110), (9, 300, 75), (391, 300, 160)):
        finish.screw(context, x, y, 4.5, slot)
    return surface
