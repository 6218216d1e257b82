"""Real input and screenshots on the X display the Wine host draws on (xdotool, ImageMagick).

Facts this relies on: without a window manager a top-level window's X window is exactly its client
area; pointer moves sent back to back are merged, so drags pause 20 ms between moves; two presses
within 500 ms and 4 px make a double click.
"""

import re
import subprocess
import time

from pictures import Picture

# Pause between the moves of a drag, so that each move arrives on its own.
DRAG_STEP_PAUSE_S = 0.02
# How long a drag rests at its end before the release, as a person's does. The Windows editor reads
# where the pointer is and whether the button is held one after the other, with its drawing in
# between: a release right after the last move can be seen first, and that move lost.
DRAG_REST_S = 0.1
# How long a click holds the button, as a person's does. The editor reads the button's live state
# when it handles a press: a release that arrives with the press loses the click.
CLICK_HOLD_S = 0.1
# Between typed characters, as a quick typist's.
KEY_DELAY_MS = 30
NUDGE_PAUSE_S = 0.1


def _xdotool(*arguments, timeout_s=20.0):
    result = subprocess.run(
        ["xdotool", *map(str, arguments)],
        capture_output=True,
        text=True,
        timeout=timeout_s,
        check=True,
    )
    return result.stdout


def _title_pattern(title):
    """The pattern xdotool matches a window name of exactly that title with."""
    return "^" + re.sub(r"([.^$*+?()\[\]{}|\\])", r"\\\1", title) + "$"


def window_geometry(title, timeout_s=20.0):
    """Waits for the visible window of that title; answers its (x, y, width, height). xdotool
    fails when a window it is looking at goes away (a menu closing): it is asked again."""
    deadline = time.monotonic() + timeout_s
    while True:
        try:
            window = _xdotool("search", "--sync", "--onlyvisible", "--name",
                              _title_pattern(title)).split()[0]
            shell = dict(line.split("=", 1)
                         for line in _xdotool("getwindowgeometry", "--shell", window).split())
            return tuple(int(shell[key]) for key in ("X", "Y", "WIDTH", "HEIGHT"))
        except subprocess.CalledProcessError:
            if time.monotonic() > deadline:
                raise
            time.sleep(NUDGE_PAUSE_S)


def window_shown(title):
    """Whether a visible window of that title is on the display now."""
    result = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", _title_pattern(title)],
                            capture_output=True, text=True, timeout=20)
    return bool(result.stdout.split())


def click(x, y, button=1):
    _xdotool("mousemove", x, y, "sleep", DRAG_STEP_PAUSE_S, "mousedown", button,
             "sleep", CLICK_HOLD_S, "mouseup", button)


def shown_windows():
    """The top-level windows shown on the display now, named or not (menus have no name)."""
    return set(subprocess.run(["xdotool", "search", "--onlyvisible", "--maxdepth", "1", ""],
                              capture_output=True, text=True, timeout=20).stdout.split())


def open_menu(x, y, button=1, timeout_s=20.0, settle_s=0.3):
    """Clicks where a menu opens and waits until its window shows: a loaded machine maps it long
    after the click, and a click on an entry before then would miss. A menu takes clicks a moment
    after it shows. Answers whether it showed."""
    before = shown_windows()
    click(x, y, button)
    deadline = time.monotonic() + timeout_s
    while not shown_windows() - before:
        if time.monotonic() > deadline:
            return False
        time.sleep(0.1)
    time.sleep(settle_s)
    return True


def drag(points, button=1):
    """Presses at the first point, moves through the others and releases at the last."""
    (x, y), *path = points
    arguments = ["mousemove", x, y, "sleep", DRAG_STEP_PAUSE_S, "mousedown", button]
    for x, y in path:
        arguments += ["sleep", DRAG_STEP_PAUSE_S, "mousemove", x, y]
    arguments += ["sleep", DRAG_REST_S, "mouseup", button]
    _xdotool(*arguments)


def type_text(text):
    """Types text into the window that has the keyboard (under the pointer, on this display)."""
    _xdotool("type", "--delay", KEY_DELAY_MS, text)


def press_key(name):
    """Presses and releases a key, then nudges the pointer: a Wine loop waiting for messages
    handles a key's X event only when the next event arrives."""
    _xdotool("key", name, "sleep", NUDGE_PAUSE_S, "mousemove_relative", "1", "0",
             "sleep", NUDGE_PAUSE_S, "mousemove_relative", "--", "-1", "0")


def move_away(x, y):
    """Parks the pointer where it hovers over nothing that reacts."""
    _xdotool("mousemove", x, y)


def screenshot(x, y, width, height, path):
    subprocess.run(
        ["import", "-window", "root", "-crop", f"{width}x{height}+{x}+{y}", "+repage", path],
        check=True,
        timeout=20,
    )
    return Picture.load(path)


def clicks(x, y, count, pause_ms, button=1):
    """count quick clicks at (x, y), pause_ms apart (4 and 5 are the wheel's notches)."""
    _xdotool("mousemove", x, y, "sleep", DRAG_STEP_PAUSE_S, "click", "--repeat", count,
             "--delay", pause_ms, button)


def close_window(title):
    """Closes the window of that title as a tool without a window manager does: destroys it."""
    _xdotool("search", "--name", _title_pattern(title), "windowclose")

