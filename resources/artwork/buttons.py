"""The preset bar's small arrow buttons and the program step rocker.

Each image is drawn on the panel under the button. A button shows its arrow normally, brighter
with a glow while the pointer is over it, and darker and one pixel lower while pressed.
"""

import cairo

from . import finish, geometry

GREEN = (72, 168, 70)
RED = (196, 58, 44)
CREAM = (214, 202, 176)
AMBER_LIT = (255, 206, 120)

NORMAL, HOVER, PRESSED = range(3)


def _state_colour(colour, state):
    if state == HOVER:
        return finish.mix(colour, (255, 255, 235), 0.35)
    if state == PRESSED:
        return finish.mix(colour, (0, 0, 0), 0.35)
    return colour


def _triangle(context, cx, cy, pointing, half_height, length):
    tip = cx + pointing * length / 2
    back = cx - pointing * length / 2
    context.move_to(back, cy - half_height)
    context.line_to(tip, cy)
    context.line_to(back, cy + half_height)
    context.close_path()


def draw_arrow(context, cx, cy, pointing, colour, state, half_height=4.0, length=7.0):
    """An arrow lamp pointing right (pointing 1) or left (-1) in one of the three states."""
    if state == PRESSED:
        cy += 1
    lamp = _state_colour(colour, state)
    if state == HOVER:
        # The glow fades out inside the button, so its edge stays the panel's.
        reach = length * 0.7
        glow = cairo.RadialGradient(cx, cy, 0, cx, cy, reach)
        glow.add_color_stop_rgba(0.0, *finish.rgba(lamp, 0.6))
        glow.add_color_stop_rgba(1.0, *finish.rgba(lamp, 0.0))
        context.arc(cx, cy, reach, 0, 6.2832)
        context.set_source(glow)
        context.fill()
    if state != PRESSED:
        finish.soft_shadow(context, lambda c: _triangle(c, cx, cy, pointing, half_height, length),
                           blur=0.8, opacity=0.5, offset=(0.6, 1.0))
    _triangle(context, cx, cy, pointing, half_height, length)
    body = cairo.LinearGradient(cx - length / 2, cy - half_height, cx + length / 2,
                                cy + half_height)
    body.add_color_stop_rgb(0.0, *finish.rgb(finish.mix(lamp, (255, 255, 255), 0.45)))
    body.add_color_stop_rgb(0.6, *finish.rgb(lamp))
    body.add_color_stop_rgb(1.0, *finish.rgb(finish.mix(lamp, (0, 0, 0), 0.4)))
    context.set_source(body)
    context.fill_preserve()
    context.set_line_width(0.6)
    context.set_line_join(cairo.LINE_JOIN_ROUND)
    context.set_source_rgba(0, 0, 0, 0.55)
    context.stroke()


def arrow_strip(panel, button):
    """Normal, pointer over, pressed, and a fourth image the button never shows (as normal)."""
    colour = RED if button.stores else GREEN
    width = button.rect[2] - button.rect[0]
    states = (NORMAL, HOVER, PRESSED, NORMAL)
    return finish.film_strip(panel, button.rect, geometry.ARROW_IMAGES,
                  lambda c, image: draw_arrow(c, width / 2, geometry.ARROW_FRAME / 2 - 0.5, 1,
                                              colour, states[image]))


# Rocker images: (left arrow state, right arrow state).
ROCKER_STATES = ((NORMAL, NORMAL), (HOVER, NORMAL), (NORMAL, HOVER), (PRESSED, NORMAL),
                 (NORMAL, PRESSED))


def _rocker_image(context, image):
    width = geometry.ROCKER[2] - geometry.ROCKER[0]
    middle = width // 2
    cy = geometry.ARROW_FRAME / 2 - 0.5
    context.move_to(middle + 0.5, 2)
    context.line_to(middle + 0.5, geometry.ARROW_FRAME - 2)
    context.set_line_width(1)
    context.set_source_rgba(0, 0, 0, 0.5)
    context.stroke()
    left, right = ROCKER_STATES[image]
    draw_arrow(context, middle / 2, cy, -1, _lit(left), left)
    draw_arrow(context, middle + (width - middle) / 2, cy, 1, _lit(right), right)


def _lit(state):
    return AMBER_LIT if state == HOVER else CREAM


def rocker_strip(panel):
    return finish.film_strip(panel, geometry.ROCKER, geometry.ROCKER_IMAGES, _rocker_image)


def draw_buttons(context, panel):
    """Puts every button's normal image on the panel, so the bar reads right before they draw."""
    placed = [(arrow_strip(panel, button), button.rect) for button in geometry.ARROW_BUTTONS]
    placed.append((rocker_strip(panel), geometry.ROCKER))
    for strip, (left, top, right, bottom) in placed:
        context.set_source_surface(strip, left, top)
        context.rectangle(left, top, right - left, bottom - top)
        context.fill()
