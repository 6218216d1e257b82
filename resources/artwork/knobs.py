"""Bakelite knobs: a skirt with a printed pointer, a fluted grip and a dished cap.

The light stays where it is while the knob turns: highlights, shading and the shadow are drawn in
fixed directions, and only the pointer line and the grip's flutes follow the angle.
"""

import math

import cairo

from . import finish, geometry

BAKELITE = (34, 26, 22)
BAKELITE_LIGHT = (104, 88, 76)
POINTER = (240, 232, 214)
FLUTES = 20


def _radial_shade(cx, cy, radius, inner, outer):
    gradient = cairo.RadialGradient(cx - 0.35 * radius, cy - 0.4 * radius, 0.1 * radius,
                                    cx, cy, radius * 1.05)
    gradient.add_color_stop_rgb(0.0, *finish.rgb(inner))
    gradient.add_color_stop_rgb(1.0, *finish.rgb(outer))
    return gradient


def _grip_outline(context, cx, cy, radius, turn):
    points = 180
    for i in range(points + 1):
        phi = 2 * math.pi * i / points
        r = radius * (1 - 0.035 * (1 + math.cos(FLUTES * (phi - turn))) / 2)
        x, y = cx + r * math.sin(phi), cy - r * math.cos(phi)
        if i == 0:
            context.move_to(x, y)
        else:
            context.line_to(x, y)
    context.close_path()


def draw_knob(context, cx, cy, radius, value):
    """Draws a knob of the skirt radius at value in [0, 1]."""
    dx, dy = geometry.knob_direction(value)
    turn = math.atan2(dx, -dy)
    grip = 0.76 * radius
    cap = 0.56 * radius

    finish.soft_shadow(context, lambda c: c.arc(cx, cy, radius, 0, 2 * math.pi),
                       blur=max(2.0, radius / 9))

    # Skirt with its printed pointer mark.
    context.arc(cx, cy, radius, 0, 2 * math.pi)
    context.set_source(_radial_shade(cx, cy, radius, (70, 58, 50), (22, 17, 14)))
    context.fill()
    context.arc(cx, cy, radius - 0.5, 0, 2 * math.pi)
    rim = cairo.LinearGradient(cx - radius, cy - radius, cx + radius, cy + radius)
    rim.add_color_stop_rgba(0.0, 1, 0.95, 0.85, 0.35)
    rim.add_color_stop_rgba(0.5, 1, 0.95, 0.85, 0.0)
    rim.add_color_stop_rgba(1.0, 0, 0, 0, 0.5)
    context.set_source(rim)
    context.set_line_width(1.0)
    context.stroke()
    context.move_to(cx + dx * (grip + 1), cy + dy * (grip + 1))
    context.line_to(cx + dx * (radius - 1.5), cy + dy * (radius - 1.5))
    context.set_line_cap(cairo.LINE_CAP_ROUND)
    context.set_line_width(max(1.4, radius / 14))
    context.set_source_rgba(*finish.rgba(POINTER))
    context.stroke()

    # Fluted grip: its body shading is fixed, its grooves turn.
    finish.soft_shadow(context, lambda c: c.arc(cx, cy, grip, 0, 2 * math.pi),
                       blur=max(1.0, radius / 16), opacity=0.5, offset=(1.0, 1.5))
    _grip_outline(context, cx, cy, grip, turn)
    context.set_source(_radial_shade(cx, cy, grip, BAKELITE_LIGHT, BAKELITE))
    context.fill()
    for k in range(FLUTES):
        phi = turn + 2 * math.pi * (k + 0.5) / FLUTES
        sx, sy = math.sin(phi), -math.cos(phi)
        facing = sx * finish.LIGHT[0] + sy * finish.LIGHT[1]
        context.move_to(cx + sx * (cap + 0.6), cy + sy * (cap + 0.6))
        context.line_to(cx + sx * (grip - 0.8), cy + sy * (grip - 0.8))
        context.set_line_width(max(0.8, radius / 30))
        context.set_source_rgba(0, 0, 0, 0.55)
        context.stroke()
        if facing > 0:
            side = phi + 0.5 * math.pi / FLUTES
            tx, ty = math.sin(side), -math.cos(side)
            context.move_to(cx + tx * (cap + 1.2), cy + ty * (cap + 1.2))
            context.line_to(cx + tx * (grip - 1.2), cy + ty * (grip - 1.2))
            context.set_source_rgba(1, 0.93, 0.82, 0.22 * facing)
            context.stroke()

    # Dished cap: dark towards the light, lit on its far inner edge.
    context.arc(cx, cy, cap, 0, 2 * math.pi)
    dish = cairo.LinearGradient(cx - cap, cy - cap, cx + cap, cy + cap)
    dish.add_color_stop_rgb(0.0, *finish.rgb((26, 20, 17)))
    dish.add_color_stop_rgb(1.0, *finish.rgb((62, 52, 45)))
    context.set_source(dish)
    context.fill()
    context.arc(cx, cy, cap, 0, 2 * math.pi)
    edge = cairo.LinearGradient(cx - cap, cy - cap, cx + cap, cy + cap)
    edge.add_color_stop_rgba(0.0, 1, 0.95, 0.88, 0.45)
    edge.add_color_stop_rgba(0.5, 1, 0.95, 0.88, 0.05)
    edge.add_color_stop_rgba(1.0, 0, 0, 0, 0.6)
    context.set_source(edge)
    context.set_line_width(max(0.8, radius / 28))
    context.stroke()

    # Pointer line across the cap and the grip.
    context.move_to(cx + dx * 0.12 * radius, cy + dy * 0.12 * radius)
    context.line_to(cx + dx * (grip - 1.5), cy + dy * (grip - 1.5))
    context.set_line_cap(cairo.LINE_CAP_ROUND)
    context.set_line_width(max(1.6, radius / 11))
    context.set_source_rgba(*finish.rgba(POINTER))
    context.stroke()

    # The fixed reflection of the light on the grip's upper-left shoulder.
    glint = cairo.RadialGradient(cx - 0.42 * grip, cy - 0.48 * grip, 0,
                                 cx - 0.42 * grip, cy - 0.48 * grip, 0.55 * grip)
    glint.add_color_stop_rgba(0.0, 1, 0.97, 0.9, 0.28)
    glint.add_color_stop_rgba(1.0, 1, 0.97, 0.9, 0.0)
    context.arc(cx, cy, grip, 0, 2 * math.pi)
    context.set_source(glint)
    context.fill()


def knob_strip(panel, knob):
    """All of a knob's images stacked downwards, each on the panel under the knob."""
    centre = knob.size / 2
    return finish.film_strip(panel, knob.rect, knob.images,
                             lambda c, image: draw_knob(c, centre, centre, knob.radius,
                                                        geometry.knob_value(image, knob.images)))
