"""Draws the editor's seventeen bitmaps into a folder, one <id>.bmp each.

    python3 generate_bitmaps.py OUTPUT_FOLDER

Everything is computed from fixed numbers and seeds and from pinned font files, so every run writes
the same bytes.
"""

import os
import sys

from artwork import about, bmp, buttons, finish, geometry, knobs, lever, meter, panel


def bitmaps():
    """Every bitmap as (id, surface)."""
    base = panel.draw_panel()
    width, height = geometry.PANEL_SIZE
    finished, context = finish.crop(base, (0, 0, width, height))
    buttons.draw_buttons(context, base)
    yield geometry.PANEL_ID, finished
    yield geometry.SWITCH_ID, lever.switch_strip(finished)
    yield geometry.METER_FACE_ID, meter.draw_face()
    for knob in geometry.KNOBS:
        yield knob.bitmap_id, knobs.knob_strip(finished, knob)
    yield geometry.ABOUT_ID, about.draw_about()
    for button in geometry.ARROW_BUTTONS:
        yield button.bitmap_id, buttons.arrow_strip(base, button)
    yield geometry.ROCKER_ID, buttons.rocker_strip(base)


def main(arguments):
    if len(arguments) != 2:
        sys.stderr.write(__doc__)
        return 2
    folder = arguments[1]
    os.makedirs(folder, exist_ok=True)
    for bitmap_id, surface in bitmaps():
        bmp.write_bmp(surface, os.path.join(folder, "%d.bmp" % bitmap_id))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
