"""Draws the editor's bitmaps into a folder, one <id>.bmp each: seventeen pictures, each drawn
once in frame pixels and once more at twice the density, from the same geometry, under its twin id.

    python3 generate_bitmaps.py OUTPUT_FOLDER
    python3 generate_bitmaps.py --ids      (prints every id the first form writes, one a line)

Everything is computed from fixed numbers and seeds and from pinned font files, so every run writes
the same bytes.
"""

import os
import sys

from artwork import about, bmp, buttons, finish, geometry, knobs, lever, meter, panel

# Device pixels per frame pixel of each set, and the amount its ids lie above the frame-pixel set's.
DENSITIES = ((1, 0), (2, geometry.DOUBLE_DENSITY_ID_OFFSET))


def bitmaps(density):
    """Every bitmap at a density as (frame-pixel id, surface)."""
    base = panel.draw_panel(density)
    width, height = geometry.PANEL_SIZE
    finished, context = finish.crop(base, (0, 0, width, height))
    buttons.draw_buttons(context, base)
    yield geometry.PANEL_ID, finished
    yield geometry.SWITCH_ID, lever.switch_strip(finished)
    yield geometry.METER_FACE_ID, meter.draw_face(density)
    for knob in geometry.KNOBS:
        yield knob.bitmap_id, knobs.knob_strip(finished, knob)
    yield geometry.ABOUT_ID, about.draw_about(density)
    for button in geometry.ARROW_BUTTONS:
        yield button.bitmap_id, buttons.arrow_strip(base, button)
    yield geometry.ROCKER_ID, buttons.rocker_strip(base)


def main(arguments):
    if arguments[1:] == ["--ids"]:
        for _, offset in DENSITIES:
            for bitmap_id in geometry.BITMAP_IDS:
                print(bitmap_id + offset)
        return 0
    if len(arguments) != 2:
        sys.stderr.write(__doc__)
        return 2
    folder = arguments[1]
    os.makedirs(folder, exist_ok=True)
    for density, offset in DENSITIES:
        for bitmap_id, surface in bitmaps(density):
            bmp.write_bmp(surface, os.path.join(folder, "%d.bmp" % (bitmap_id + offset)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
