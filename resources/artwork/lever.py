"""The process switch: a chunky chrome bat lever on a knurled bushing, in its three positions."""

import math

import cairo

from . import finish, geometry

LEVER_LENGTH = 26.0
ROOT_HALF_WIDTH = 3.2
TIP_RADIUS = 5.4
NUT_RADIUS = 11.0
BUSHING_RADIUS = 6.5


def _lever_shape(context, px, py, direction):
    dx, dy = direction
    nx, ny = -dy, dx
    tx, ty = px + dx * LEVER_LENGTH, py + dy * LEVER_LENGTH
    context.move_to(px + nx * ROOT_HALF_WIDTH, py + ny * ROOT_HALF_WIDTH)
    context.line_to(tx + nx * TIP_RADIUS * 0.8, ty + ny * TIP_RADIUS * 0.8)
    angle = math.atan2(dy, dx)
    context.arc_negative(tx, ty, TIP_RADIUS, angle + math.pi / 2, angle - math.pi / 2)
    context.line_to(px - nx * ROOT_HALF_WIDTH, py - ny * ROOT_HALF_WIDTH)
    context.close_path()


def _chrome_across(px, py, direction, half_width):
    """Cylinder shading across the lever: bright on the side that faces the light."""
    dx, dy = direction
    nx, ny = -dy, dx
    if nx * finish.LIGHT[0] + ny * finish.LIGHT[1] < 0:
        nx, ny = -nx, -ny
    gradient = cairo.LinearGradient(px + nx * half_width, py + ny * half_width,
                                    px - nx * half_width, py - ny * half_width)
    for offset, level in ((0.0, 0.62), (0.22, 0.97), (0.4, 0.82), (0.75, 0.42), (1.0, 0.28)):
        gradient.add_color_stop_rgb(offset, level, level, level * 0.98)
    return gradient


def _nut(context, px, py):
    finish.soft_shadow(context, lambda c: c.arc(px, py, NUT_RADIUS, 0, 2 * math.pi), blur=2)
    finish.chrome_disc(context, px, py, NUT_RADIUS)
    # Knurling: fine ridges round the rim, shaded by where they face.
    for k in range(48):
        phi = 2 * math.pi * k / 48
        sx, sy = math.cos(phi), math.sin(phi)
        context.move_to(px + sx * (NUT_RADIUS - 2.2), py + sy * (NUT_RADIUS - 2.2))
        context.line_to(px + sx * (NUT_RADIUS - 0.3), py + sy * (NUT_RADIUS - 0.3))
        context.set_line_width(0.6)
        context.set_source_rgba(0, 0, 0, 0.35)
        context.stroke()
    context.arc(px, py, NUT_RADIUS - 0.3, 0, 2 * math.pi)
    context.set_line_width(0.8)
    context.set_source_rgba(0, 0, 0, 0.5)
    context.stroke()
    context.arc(px, py, BUSHING_RADIUS, 0, 2 * math.pi)
    well = cairo.LinearGradient(px - BUSHING_RADIUS, py - BUSHING_RADIUS,
                                px + BUSHING_RADIUS, py + BUSHING_RADIUS)
    well.add_color_stop_rgb(0.0, 0.25, 0.25, 0.26)
    well.add_color_stop_rgb(1.0, 0.85, 0.85, 0.84)
    context.set_source(well)
    context.fill()


def draw_lever(context, px, py, degrees):
    direction = (math.sin(math.radians(degrees)), -math.cos(math.radians(degrees)))
    _nut(context, px, py)
    # The lever stands off the panel, so its shadow falls further than the nut's.
    finish.soft_shadow(context, lambda c: _lever_shape(c, px, py, direction), blur=2.5,
                       offset=(3.5, 5.0))
    _lever_shape(context, px, py, direction)
    context.set_source(_chrome_across(px, py, direction, TIP_RADIUS))
    context.fill_preserve()
    context.set_source_rgba(0, 0, 0, 0.45)
    context.set_line_width(0.7)
    context.stroke()
    tx, ty = px + direction[0] * LEVER_LENGTH, py + direction[1] * LEVER_LENGTH
    ball = cairo.RadialGradient(tx - 1.6, ty - 1.8, 0.3, tx, ty, TIP_RADIUS)
    ball.add_color_stop_rgba(0.0, 1, 1, 1, 0.95)
    ball.add_color_stop_rgba(0.5, 1, 1, 1, 0.15)
    ball.add_color_stop_rgba(1.0, 1, 1, 1, 0.0)
    context.arc(tx, ty, TIP_RADIUS, 0, 2 * math.pi)
    context.set_source(ball)
    context.fill()
    context.arc(px, py, ROOT_HALF_WIDTH + 0.8, 0, 2 * math.pi)
    context.set_source_rgba(0.15, 0.15, 0.16, 1)
    context.fill()


def switch_strip(panel):
    left, top = geometry.SWITCH[:2]
    pivot_x, pivot_y = geometry.SWITCH_PIVOT[0] - left, geometry.SWITCH_PIVOT[1] - top
    return finish.film_strip(panel, geometry.SWITCH, geometry.SWITCH_IMAGES,
                             lambda c, image: draw_lever(c, pivot_x, pivot_y,
                                                         geometry.SWITCH_DEGREES[image]))
