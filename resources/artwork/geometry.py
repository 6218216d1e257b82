"""Where everything sits on the 400 x 309 panel, and the two angle formulas the editor's code uses.

Rectangles are (left, top, right, bottom) in frame pixels, as the editor places its controls. The
knob and meter formulas must stay those of the code: a printed tick only lines up with a pointer or
a needle when both come from the same arithmetic.
"""

import math

PANEL_SIZE = (400, 309)
ABOUT_SIZE = (400, 276)

# Resource ids.
PANEL_ID = 12128
SWITCH_ID = 12129
METER_FACE_ID = 12151
ABOUT_ID = 12200
ROCKER_ID = 19997
# Each bitmap drawn at twice the density lies this far above its frame-pixel twin, as the
# toolkit's loader expects.
DOUBLE_DENSITY_ID_OFFSET = 10000

TITLE_AREA = (96, 22, 304, 46)
METER_FACE = (150, 66, 250, 109)
METER_PIVOT = (200, 155)
SWITCH = (262, 46, 368, 124)
SWITCH_IMAGES = 3
# The lever's pivot in frame pixels, and its direction in each image (degrees clockwise from
# straight up): Valve to the left, Clear up, Off to the right.
SWITCH_PIVOT = (315, 98)
SWITCH_DEGREES = (-60.0, 0.0, 60.0)
SWITCH_LEGENDS = ("VALVE", "CLEAR", "OFF")

# The version text the about screen writes over its picture.
VERSION_TEXT = (299, 70, 340, 81)


class Knob:
    def __init__(self, bitmap_id, rect, images, radius):
        self.bitmap_id = bitmap_id
        self.rect = rect
        self.images = images
        # The skirt's radius: the scale printed around the knob starts just outside it.
        self.radius = radius

    @property
    def size(self):
        return self.rect[2] - self.rect[0]

    @property
    def centre(self):
        return ((self.rect[0] + self.rect[2]) / 2, (self.rect[1] + self.rect[3]) / 2)


TIME_KNOB = Knob(12173, (28, 143, 142, 257), 21, 30)
COMPRESSION_KNOB = Knob(12171, (143, 143, 257, 257), 41, 30)
OUTPUT_KNOB = Knob(12177, (258, 143, 372, 257), 61, 30)
RATIO_KNOB = Knob(12181, (50, 50, 120, 120), 7, 15)
KNOBS = (TIME_KNOB, COMPRESSION_KNOB, OUTPUT_KNOB, RATIO_KNOB)

RATIO_NAMES = ("1.2", "1.5", "2", "3", "4", "6", "10")

# Preset bar, for the window height 309.
NAME_FIELD = (138, 285, 251, 299)
NAME_FIELD_COLOUR = (207, 222, 235)
MENU_SYMBOL = (254, 285, 264, 299)
ROCKER = (269, 285, 300, 299)
ROCKER_IMAGES = 5
ARROW_IMAGES = 4
ARROW_FRAME = 14


class ArrowButton:
    def __init__(self, bitmap_id, left, top, stores):
        self.bitmap_id = bitmap_id
        self.rect = (left, top, left + 12, top + ARROW_FRAME)
        # Red buttons put the state somewhere (store, save); green ones bring it back.
        self.stores = stores


RECALL_A = ArrowButton(19991, 327, 278, False)
RECALL_B = ArrowButton(19992, 327, 294, False)
LOAD_BANK = ArrowButton(19993, 119, 294, False)
SAVE_BANK = ArrowButton(19994, 55, 294, True)
STORE_A = ArrowButton(19995, 302, 278, True)
STORE_B = ArrowButton(19996, 302, 294, True)
LOAD_PRESET = ArrowButton(19998, 119, 278, False)
SAVE_PRESET = ArrowButton(19999, 55, 278, True)
ARROW_BUTTONS = (RECALL_A, RECALL_B, LOAD_BANK, SAVE_BANK, STORE_A, STORE_B, LOAD_PRESET,
                 SAVE_PRESET)

BITMAP_IDS = ((PANEL_ID, SWITCH_ID, METER_FACE_ID) + tuple(knob.bitmap_id for knob in KNOBS) +
              (ABOUT_ID,) + tuple(button.bitmap_id for button in ARROW_BUTTONS) + (ROCKER_ID,))

# One sweep for knobs and scales: 300 degrees clockwise from the 7:30 position to 4:30.
KNOB_START_DEGREES = -150.0
KNOB_SWEEP_DEGREES = 300.0


def knob_value(image, images):
    """The value whose nearest image is this one: the knob shows trunc((n - 1) v + 0.5)."""
    return image / (images - 1)


def knob_direction(value):
    """Unit vector (x right, y down) of a knob's pointer at value in [0, 1]."""
    angle = math.radians(KNOB_START_DEGREES + KNOB_SWEEP_DEGREES * value)
    return (math.sin(angle), -math.cos(angle))


def meter_angle(gain):
    """The needle's angle in radians (counter-clockwise from the right) for a linear gain."""
    return 2 * math.pi / 3 - (1 - gain) * math.pi / 3


def meter_ray(reduction_db):
    """Unit vector (x right, y down) from the pivot towards the tick for a gain reduction in dB."""
    theta = meter_angle(10 ** (-reduction_db / 20))
    return (math.cos(theta), -math.sin(theta))
