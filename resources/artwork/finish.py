"""Materials shared by every picture: the paint and ink colours, the panel's grain, soft shadows
cast by the one light at the top left, engraved lettering and screw heads."""

import math
import random

import cairo

# The one light, from the top left: the unit vector towards it (x right, y down), and the way
# shadows fall, in pixels.
LIGHT = (-math.sqrt(0.5), -math.sqrt(0.5))
SHADOW_OFFSET = (2.0, 3.0)
SHADOW_OPACITY = 0.4

PAINT_LIGHT = (212, 156, 78)
PAINT_DARK = (176, 120, 52)
INK = (46, 30, 20)
BAND = (50, 38, 32)
BAND_INK = (228, 214, 184)
CHROME_LIGHT = (236, 236, 232)
CHROME_DARK = (92, 92, 96)


def rgb(colour):
    """A colour given in bytes, as cairo's fractions."""
    return (colour[0] / 255, colour[1] / 255, colour[2] / 255)


def rgba(colour, alpha=1.0):
    return rgb(colour) + (alpha,)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def new_surface(width, height, density):
    """A surface of width x height frame pixels holding density x density device pixels each, and
    a context that draws on it in frame pixels: every picture is drawn from the same geometry at
    every density, with its lines, gradients and text rasterised at the device's resolution."""
    surface = cairo.ImageSurface(cairo.FORMAT_RGB24, width * density, height * density)
    surface.set_device_scale(density, density)
    context = cairo.Context(surface)
    context.set_antialias(cairo.ANTIALIAS_GRAY)
    return surface, context


def density_of(surface):
    """Device pixels per frame pixel of a surface that new_surface made."""
    return int(surface.get_device_scale()[0])


def crop(source, rect):
    """A new surface holding source's pixels under rect, and a context drawing in rect's frame."""
    surface, context = new_surface(rect[2] - rect[0], rect[3] - rect[1], density_of(source))
    context.set_source_surface(source, -rect[0], -rect[1])
    context.paint()
    return surface, context


def film_strip(panel, rect, images, draw_image):
    """Images stacked downwards, each drawn by draw_image(context, image) over the panel's pixels
    under rect, so that every image meets the panel around it without a seam."""
    width, height = rect[2] - rect[0], rect[3] - rect[1]
    strip, context = new_surface(width, height * images, density_of(panel))
    for image in range(images):
        frame, frame_context = crop(panel, rect)
        draw_image(frame_context, image)
        context.set_source_surface(frame, 0, image * height)
        context.paint()
    return strip


def grain(context, width, height, seed, amplitude):
    """Lays brushed grain over width x height frame pixels from the origin of context."""
    density = density_of(context.get_target())
    context.set_source_surface(_grain(width, height, seed, amplitude, density))
    context.paint()


def _grain(width, height, seed, amplitude, density):
    """Brushed noise: white or black specks whose opacity is the deviation, streaked sideways.

    The specks are device pixels, so a denser surface gets finer grain. Each is smoothed into the
    one to its left with a memory that reaches as far along the panel at every density: 0.7 per
    frame pixel, its density-th root per device pixel."""
    generator = random.Random(seed)
    keep = 0.7 ** (1 / density)
    width, height = width * density, height * density
    data = bytearray(width * height * 4)
    for y in range(height):
        streak = generator.uniform(-0.5, 0.5)
        smooth = 0.0
        for x in range(width):
            smooth = keep * smooth + (1 - keep) * generator.uniform(-1.0, 1.0)
            value = (0.6 * smooth + 0.4 * streak) * amplitude
            a = min(255, int(abs(value) * 255 + 0.5))
            level = a if value > 0 else 0
            i = (y * width + x) * 4
            data[i:i + 4] = bytes((level, level, level, a))
    surface = cairo.ImageSurface.create_for_data(data, cairo.FORMAT_ARGB32, width, height,
                                                 width * 4)
    surface.set_device_scale(density, density)
    return surface


def soft_shadow(context, add_shape, blur=3.0, opacity=SHADOW_OPACITY, offset=SHADOW_OFFSET):
    """Lays a blurred shadow of the shape add_shape draws, shifted away from the light."""
    steps = 6
    context.save()
    context.translate(*offset)
    for i in range(steps):
        context.new_path()
        add_shape(context)
        context.set_source_rgba(0, 0, 0, opacity / steps)
        context.set_line_join(cairo.LINE_JOIN_ROUND)
        context.set_line_width(2 * blur * (steps - i) / steps)
        context.fill_preserve()
        context.stroke()
    context.restore()


def engrave(context, mark, ink=INK, lip=(255, 236, 200), lip_opacity=0.3):
    """Inks a cut mark; its lower lip catches the light as a faint edge. mark(context) draws the
    mark (fill or stroke) with whatever source is current."""
    context.save()
    context.translate(0.4, 0.5)
    context.new_path()
    context.set_source_rgba(*rgba(lip, lip_opacity))
    mark(context)
    context.restore()
    context.new_path()
    context.set_source_rgba(*rgba(ink))
    mark(context)


def chrome_disc(context, x, y, radius):
    """A polished round head: bright towards the light, dark on the far side."""
    gradient = cairo.LinearGradient(x - radius, y - radius, x + radius, y + radius)
    gradient.add_color_stop_rgb(0.0, *rgb(CHROME_LIGHT))
    gradient.add_color_stop_rgb(0.45, *rgb(mix(CHROME_LIGHT, CHROME_DARK, 0.35)))
    gradient.add_color_stop_rgb(1.0, *rgb(CHROME_DARK))
    context.arc(x, y, radius, 0, 2 * math.pi)
    context.set_source(gradient)
    context.fill()


def screw(context, x, y, radius, slot_degrees):
    soft_shadow(context, lambda c: c.arc(x, y, radius, 0, 2 * math.pi), blur=1.5)
    chrome_disc(context, x, y, radius)
    context.arc(x, y, radius, 0, 2 * math.pi)
    context.set_source_rgba(0, 0, 0, 0.45)
    context.set_line_width(0.8)
    context.stroke()
    dx = math.cos(math.radians(slot_degrees)) * (radius - 1)
    dy = math.sin(math.radians(slot_degrees)) * (radius - 1)
    context.move_to(x - dx, y - dy)
    context.line_to(x + dx, y + dy)
    context.set_line_width(1.4)
    context.set_source_rgba(0.12, 0.12, 0.12, 0.9)
    context.stroke()
    context.move_to(x - dx + 0.5, y - dy + 0.7)
    context.line_to(x + dx + 0.5, y + dy + 0.7)
    context.set_line_width(0.5)
    context.set_source_rgba(1, 1, 1, 0.5)
    context.stroke()
