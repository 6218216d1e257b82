"""Real input and screenshots on the X display the Wine host draws on (xdotool, ImageMagick).

Facts this relies on: without a window manager a top-level window's X window is exactly its client
area; pointer moves sent back to back are merged, so drags pause 20 ms between moves; two presses
within 500 ms and 4 px make a double click.
"""

import subprocess

from pictures import Picture

# Pause between the moves of a drag, so that each move arrives on its own.
DRAG_STEP_PAUSE_S = 0.02
# How long a click holds the button, as a person's does. The editor reads the button's live state
# when it handles a press: a release that arrives with the press loses the click.
CLICK_HOLD_S = 0.1


def _xdotool(*arguments, timeout_s=20.0):
    result = subprocess.run(
        ["xdotool", *map(str, arguments)],
        capture_output=True,
        text=True,
        timeout=timeout_s,
        check=True,
    )
    return result.stdout


def window_geometry(title):
    """Waits for the visible window of that title; answers its (x, y, width, height)."""
    window = _xdotool("search", "--sync", "--onlyvisible", "--name", f"^{title}$").split()[0]
    shell = dict(
        line.split("=", 1) for line in _xdotool("getwindowgeometry", "--shell", window).split()
    )
    return tuple(int(shell[key]) for key in ("X", "Y", "WIDTH", "HEIGHT"))


def click(x, y, button=1):
    _xdotool("mousemove", x, y, "sleep", DRAG_STEP_PAUSE_S, "mousedown", button,
             "sleep", CLICK_HOLD_S, "mouseup", button)


def drag(points, button=1):
    """Presses at the first point, moves through the others and releases at the last."""
    (x, y), *path = points
    arguments = ["mousemove", x, y, "sleep", DRAG_STEP_PAUSE_S, "mousedown", button]
    for x, y in path:
        arguments += ["sleep", DRAG_STEP_PAUSE_S, "mousemove", x, y]
    arguments += ["sleep", DRAG_STEP_PAUSE_S, "mouseup", button]
    _xdotool(*arguments)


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
