"""What the editor tests share across test hosts: the panel's layout, the base class that opens
the editor in a host process and reads back what the host saw, and the cases every host runs.

The host (editor_host.exe under Wine, or the native X11 host) opens the editor as a DAW does and
reports what it sees; xdotool presses, drags and clicks; screenshots of the window are held against
the headless snapshot of the same state (`amberlow snapshot`, native build). A case class whose
`zoom` is 150 or 200 opens the editor at that size and works it in device pixels.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

import x_display
from host_session import HostSession
from pictures import Picture, differences

# The editor's layout, in editor coordinates: (left, top, right, bottom).
EDITOR_SIZE = (400, 309)
METER = (150, 66, 250, 109)
SWITCH = (262, 46, 368, 124)
TITLE_LETTERING = (96, 22, 304, 46)
ABOUT_PICTURE = (0, 0, 400, 276)
VERSION_TEXT = (299, 70, 340, 81)
# Inside the program-name field's frame: the systems draw text each with their own fonts.
NAME_TEXT = (139, 286, 250, 298)
# The preset bar.
NAME_FIELD = (138, 285, 251, 299)
PROGRAM_MENU = (254, 285, 264, 299)
SAVE_PRESET = (55, 278, 67, 292)
LOAD_PRESET = (119, 278, 131, 292)
STORE_A = (302, 278, 314, 292)
RECALL_A = (327, 278, 339, 292)
# Where the pointer rests between actions: on the panel, over no control.
RESTING_POINT = (20, 130)

PROCESS, RATIO, TIME, COMPRESSION, OUTPUT = 0, 2, 4, 5, 6
NAMES = {PROCESS: "Process", RATIO: "Ratio", TIME: "Time", COMPRESSION: "Compression",
         OUTPUT: "Output"}

# Bounded waits for what the editor does asynchronously (drawing, handling queued input).
SETTLE_TIMEOUT_S = 5.0
POLL_PAUSE_S = 0.1
LEAK_CYCLES = 500

# Filled in by run(): emulator (None for a native host), host, snapshot, output, sanitized; and by
# a driver whose host runs zoomed cases: remember_size(percent), which stores the size the next
# editor opens at (None: no choice stored).
settings = argparse.Namespace()


def centre(area):
    left, top, right, bottom = area
    return (left + right) // 2, (top + bottom) // 2


def to_device(value, zoom):
    """An editor coordinate or length in device pixels at zoom percent, halves rounded up."""
    return (value * zoom + 50) // 100


def device_area(area, zoom):
    """The device pixels that cover an editor area wholly."""
    left, top, right, bottom = area
    return (left * zoom // 100, top * zoom // 100, -(-right * zoom // 100),
            -(-bottom * zoom // 100))


def device_size(zoom):
    return tuple(to_device(length, zoom) for length in EDITOR_SIZE)


def wait_until(condition, timeout_s=SETTLE_TIMEOUT_S):
    """Polls condition until it answers something true; answers its last answer."""
    deadline = time.monotonic() + timeout_s
    while True:
        answer = condition()
        if answer or time.monotonic() > deadline:
            return answer
        time.sleep(POLL_PAUSE_S)


def snapshot(name, values=None, about=False, program=None, zoom=100):
    """The headless picture of the editor in that state, drawn by `amberlow snapshot`."""
    path = os.path.join(settings.output, f"{name}-expected.png")
    arguments = [settings.snapshot, "snapshot", path, "--zoom", str(zoom)]
    if program is not None:
        arguments += ["--program", str(program)]
    for index, value in (values or {}).items():
        arguments += ["--set", f"{NAMES[index]}={value!r}"]
    if about:
        arguments.append("--about")
    subprocess.run(arguments, check=True, timeout=60, stdout=subprocess.DEVNULL)
    return Picture.load(path)


class EditorInAWindow(unittest.TestCase):
    """One host process per test: it loads the plug-in, opens the editor at the class's size and
    finds its window."""

    # The size the editor opens at, in percent; at 100 no choice is stored.
    zoom = 100

    def setUp(self):
        if self.zoom != 100 and not hasattr(settings, "remember_size"):
            self.skipTest("this host cannot store the editor's size")
        if hasattr(settings, "remember_size"):
            settings.remember_size(None if self.zoom == 100 else self.zoom)
            self.addCleanup(settings.remember_size, None)
        # The host's working directory, where the file dialogs start.
        self.directory = tempfile.mkdtemp(prefix="amberlow-host-")
        self.addCleanup(shutil.rmtree, self.directory, ignore_errors=True)
        self.host = HostSession(settings.emulator, settings.host, cwd=self.directory)
        self.addCleanup(self.host.quit)
        opened = self.host.fields("open")
        self.title = opened["title"]
        self.x, self.y, width, height = x_display.window_geometry(self.title)
        self.assertEqual((width, height), device_size(self.zoom))
        self.assertEqual((self.x, self.y), (int(opened["x"]), int(opened["y"])),
                         "X and Windows agree on where the editor is")
        self.events()
        self.park_pointer()

    # Input, in editor coordinates.
    def on_screen(self, point):
        return (self.x + to_device(point[0], self.zoom), self.y + to_device(point[1], self.zoom))

    def click(self, point, button=1):
        x_display.click(*self.on_screen(point), button)

    def drag(self, points):
        x_display.drag([self.on_screen(point) for point in points])

    def park_pointer(self):
        x_display.move_away(*self.on_screen(RESTING_POINT))

    # What the host saw.
    def events(self):
        """The idle requests and the gestures and automation since the last look."""
        idle, *words = self.host.command("events")
        return int(idle.split("=")[1]), words

    def gesture(self, index):
        """The idle requests and events up to the end of an edit gesture on index."""
        seen = []
        idle_requests = 0

        def ended():
            nonlocal idle_requests
            idle, words = self.events()
            idle_requests += idle
            seen.extend(words)
            return f"end:{index}" in seen

        self.assertTrue(wait_until(ended), f"no end of gesture on {index}; saw {seen}")
        return idle_requests, seen

    def assert_one_gesture(self, events, index):
        """begin, automation, end on index and nothing else; answers the automated values."""
        self.assertEqual(events[0], f"begin:{index}", events)
        self.assertEqual(events[-1], f"end:{index}", events)
        values = []
        for word in events[1:-1]:
            kind, seen_index, value = word.split(":")
            self.assertEqual((kind, int(seen_index)), ("automate", index), events)
            values.append(float(value))
        self.assertTrue(values, "the gesture automated nothing")
        return values

    # What the window shows.
    def screenshot(self, name):
        path = os.path.join(settings.output, f"{name}-{self.zoom}-window.png")
        return x_display.screenshot(self.x, self.y, *device_size(self.zoom), path)

    def snapshot(self, name, values=None, about=False):
        """The headless picture of that state at the editor's size."""
        return snapshot(f"{name}-{self.zoom}", values, about, zoom=self.zoom)

    def differences(self, actual, expected, text_areas=()):
        """What differs between two pictures at the editor's size, text areas (in editor
        coordinates) and the program's name aside; at 150 % bitmaps are filtered by each system
        in its own way."""
        areas = [device_area(area, self.zoom) for area in (NAME_TEXT, *text_areas)]
        return differences(actual, expected, areas, filtered=self.zoom == 150)

    def assert_shows(self, name, expected, text_areas=()):
        """Waits until the window shows the expected picture, the program's name and other text
        areas aside."""
        found = []

        def matches():
            found[:] = self.differences(self.screenshot(name), expected, text_areas)
            return not found

        self.assertTrue(wait_until(matches),
                        f"{name}: {len(found)} differences, first {found[:5]}; pictures in "
                        f"{settings.output}")


class OpeningAndAutomation(EditorInAWindow):
    def test_the_host_sees_an_editor_and_the_window_shows_the_snapshot(self):
        info = self.host.fields("info")
        self.assertEqual(info["flags"], "0x1011")
        width, height = device_size(self.zoom)
        self.assertEqual(info["rect"], f"0,0,{height},{width}")
        self.assert_shows("factory", self.snapshot("factory"))

    def test_host_automation_moves_the_controls(self):
        moved = {PROCESS: 0.5, TIME: 0.37, OUTPUT: 1.0}
        for index, value in moved.items():
            self.host.command(f"set {index} {value}")
        self.assert_shows("automated", self.snapshot("automated", moved))
        self.assertEqual(self.events()[1], [], "host automation is not reported back to the host")


class RealInput(EditorInAWindow):
    def test_a_knob_drag_is_one_gesture_of_quantised_values(self):
        # (knob, its rectangle, its image count, editor pixels dragged upward, value at the end):
        # two pixels of upward travel per pixel, over 500 travel units (250 for the ratio knob),
        # at every size the editor is shown at.
        cases = [
            (COMPRESSION, (143, 143, 257, 257), 41, 100, 36 / 40),
            (RATIO, (50, 50, 120, 120), 7, 30, 4 / 6),
        ]
        for index, area, images, upward, final in cases:
            with self.subTest(knob=NAMES[index]):
                x, y = centre(area)
                self.drag([(x, y - step) for step in range(0, upward + 1, 5)])
                idle_requests, events = self.gesture(index)
                if settings.emulator:
                    # Windows' drag loop runs inside the host's idle call and asks it for idle
                    # time; an X11 drag returns to the host at once and asks for none.
                    self.assertGreater(idle_requests, 0, "the drag kept the host idling")
                values = self.assert_one_gesture(events, index)
                steps = images - 1
                for value in values:
                    self.assertAlmostEqual(value * steps, round(value * steps), places=4,
                                           msg=f"{value} is not one of the knob's images")
                self.assertEqual(values, sorted(values), "an upward drag only increases")
                self.assertAlmostEqual(values[-1], final, places=6)
                self.assertAlmostEqual(self.host.parameter(index), final, places=6)
                self.park_pointer()
        self.assert_shows("dragged", self.snapshot(
            "dragged", {COMPRESSION: self.host.parameter(COMPRESSION),
                        RATIO: self.host.parameter(RATIO)}))

    def test_the_process_switch_follows_clicks_on_its_three_positions(self):
        left, top, right, bottom = SWITCH
        third = (right - left) // 3
        middle_y = (top + bottom) // 2
        # Lever right: Off; centre: Clear; left: Valve (the factory setting, so last).
        cases = [("off", right - third // 2, 0.0), ("clear", left + 3 * third // 2, 0.5),
                 ("valve", left + third // 2, 1.0)]
        for name, x, value in cases:
            with self.subTest(position=name):
                self.click((x, middle_y))
                _, events = self.gesture(PROCESS)
                self.assertEqual(set(self.assert_one_gesture(events, PROCESS)), {value})
                self.assertEqual(self.host.parameter(PROCESS), value)
                self.assert_shows(f"switch-{name}",
                                  self.snapshot(f"switch-{name}", {PROCESS: value}))

    def test_the_about_screen_opens_over_a_moving_meter_and_closes(self):
        self.host.command("audio on")
        self.click(centre(TITLE_LETTERING))
        about = self.snapshot("about", about=True)
        self.assert_shows("about", about, [VERSION_TEXT])
        # The meter keeps receiving audio but stays frozen behind the picture.
        time.sleep(0.5)
        self.assertEqual(self.differences(self.screenshot("about-later"), about, [VERSION_TEXT]),
                         [])
        self.click(centre(ABOUT_PICTURE))
        self.park_pointer()
        self.host.command("audio off")
        self.assert_shows("about-closed", self.snapshot("about-closed"))
        self.assertEqual(self.events()[1], [], "the about area drives no parameter")

    def test_the_meter_follows_the_audio_and_rests_when_it_stops(self):
        meter = device_area(METER, self.zoom)
        resting = self.snapshot("meter-resting").crop(*meter)

        def meter_moved():
            return self.differences(self.screenshot("meter-moving").crop(*meter), resting)

        self.host.command("audio on")
        self.assertTrue(wait_until(meter_moved), "the needle did not leave its rest")
        self.host.command("audio off")
        self.assert_shows("meter-rested", self.snapshot("meter-rested"))


def run(description):
    """Parses the driver's arguments into settings and runs the test cases of the __main__ module."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--emulator", help="what runs the host (Wine), if anything")
    parser.add_argument("--host", required=True)
    parser.add_argument("--snapshot", required=True)
    parser.add_argument("--output", required=True)
    parser.add_argument("--sanitized", action="store_true",
                        help="the binaries run under the address sanitizer, whose quarantine "
                        "holds freed memory: its leak check at exit stands for memory checks")
    arguments, rest = parser.parse_known_args()
    vars(settings).update(vars(arguments))
    if not os.environ.get("DISPLAY"):
        sys.exit("no DISPLAY: run under a virtual display (scripts/wine-env.sh start_display)")
    if not os.access(settings.snapshot, os.X_OK):
        sys.exit(f"{settings.snapshot} is missing: build the native flavour first")
    os.makedirs(settings.output, exist_ok=True)
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)
