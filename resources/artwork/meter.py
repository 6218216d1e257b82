"""The gain-reduction meter's face: a cream card lit warmly from behind, its scale printed on the
rays the needle takes, seen through glass set in the panel's bezel."""

import cairo

from . import finish, geometry, lettering

INK = (30, 24, 20)
SCALE_RADIUS = 75.0
NUMBER_RADIUS = 66.0
MAJOR_DB = (0, 3, 6, 12, 24)
MINOR_DB = (1, 2, 4, 5, 8, 10, 15, 20)


def _backlight(context, width, height, pivot):
    glow = cairo.RadialGradient(pivot[0], pivot[1] - 40, 5, pivot[0], pivot[1] - 40, 80)
    glow.add_color_stop_rgb(0.0, *finish.rgb((255, 244, 214)))
    glow.add_color_stop_rgb(0.55, *finish.rgb((246, 226, 184)))
    glow.add_color_stop_rgb(1.0, *finish.rgb((204, 168, 112)))
    context.rectangle(0, 0, width, height)
    context.set_source(glow)
    context.fill()


def _ray_mark(context, pivot, reduction_db, inner, outer, width):
    dx, dy = geometry.meter_ray(reduction_db)
    context.move_to(pivot[0] + dx * inner, pivot[1] + dy * inner)
    context.line_to(pivot[0] + dx * outer, pivot[1] + dy * outer)
    context.set_line_width(width)
    context.stroke()


def _scale(context, pivot):
    context.set_source_rgb(*finish.rgb(INK))
    start = geometry.meter_angle(1.0)
    end = geometry.meter_angle(10 ** (-MAJOR_DB[-1] / 20))
    context.new_path()
    context.arc(pivot[0], pivot[1], SCALE_RADIUS, -start, -end)
    context.set_line_width(0.9)
    context.stroke()
    for db in MAJOR_DB:
        _ray_mark(context, pivot, db, SCALE_RADIUS, SCALE_RADIUS + 7, 1.3)
        dx, dy = geometry.meter_ray(db)
        lettering.add_text(context, str(db), pivot[0] + dx * NUMBER_RADIUS,
                           pivot[1] + dy * NUMBER_RADIUS + 2.5, 7.5)
        context.fill()
    for db in MINOR_DB:
        _ray_mark(context, pivot, db, SCALE_RADIUS, SCALE_RADIUS + 4, 0.8)
    lettering.add_text(context, "\u2212dB", pivot[0], pivot[1] - 50, 6.5, tracking=0.5)
    context.fill()


def _glass(context, width, height):
    # The bezel's shadow inside the window, heaviest under its top and left edges.
    for x0, y0, x1, y1 in ((0, 0, 0, 6), (0, 0, 5, 0)):
        shade = cairo.LinearGradient(x0, y0, x1, y1)
        shade.add_color_stop_rgba(0.0, 0, 0, 0, 0.45)
        shade.add_color_stop_rgba(1.0, 0, 0, 0, 0.0)
        context.rectangle(0, 0, width, height)
        context.set_source(shade)
        context.fill()
    # A broad reflection of the light across the glass.
    context.move_to(0, 0)
    context.line_to(width * 0.55, 0)
    context.line_to(width * 0.25, height)
    context.line_to(0, height)
    context.close_path()
    sheen = cairo.LinearGradient(0, 0, width * 0.5, height * 0.6)
    sheen.add_color_stop_rgba(0.0, 1, 1, 1, 0.16)
    sheen.add_color_stop_rgba(1.0, 1, 1, 1, 0.0)
    context.set_source(sheen)
    context.fill()


def draw_face(density):
    left, top, right, bottom = geometry.METER_FACE
    width, height = right - left, bottom - top
    pivot = (geometry.METER_PIVOT[0] - left, geometry.METER_PIVOT[1] - top)
    surface, context = finish.new_surface(width, height, density)
    _backlight(context, width, height, pivot)
    _scale(context, pivot)
    _glass(context, width, height)
    return surface
