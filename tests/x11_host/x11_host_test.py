"""The Linux plug-in's editor in a real X window, worked with real X input.

The X11 host (x11_host) opens the editor as a Linux DAW does and reports what it sees; xdotool
presses, drags, clicks and types; screenshots of the window are held against the headless
snapshot of the same state (`amberlow snapshot`).

    x11_host_test.py --host x11_host --snapshot amberlow --output DIR
"""

import argparse
import os
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "editor_host"))

import x_display  # noqa: E402
from host_session import HostSession  # noqa: E402
from pictures import Picture, differences  # noqa: E402

# The editor's layout, in editor coordinates: (left, top, right, bottom).
EDITOR_SIZE = (400, 309)
METER = (150, 66, 250, 109)
SWITCH = (262, 46, 368, 124)
TITLE_LETTERING = (96, 22, 304, 46)
ABOUT_PICTURE = (0, 0, 400, 276)
VERSION_TEXT = (299, 70, 340, 81)
# The preset bar along the bottom edge.
NAME_FIELD = (138, 285, 251, 299)
STORE_A = (302, 278, 314, 292)
RECALL_A = (327, 278, 339, 292)
STEP_UP = (285, 285, 300, 299)
PROGRAM_MENU = (254, 285, 264, 299)
# The program menu opens below its arrow: "Current", a separator, "Default", then the factory
# programs, each entry 18 pixels high and the separator 8, inside a one-pixel frame.
MENU_CORNER = (254, 299)
COMPRESS_LITE_1_ENTRY = (MENU_CORNER[0] + 40, MENU_CORNER[1] + 1 + 2 * 18 + 8 + 9)
# Where the pointer rests between actions: on the panel, over no control.
RESTING_POINT = (20, 130)

PROCESS, RATIO, TIME, COMPRESSION, OUTPUT = 0, 2, 4, 5, 6
NAMES = {PROCESS: "Process", RATIO: "Ratio", TIME: "Time", COMPRESSION: "Compression",
         OUTPUT: "Output"}

SETTLE_TIMEOUT_S = 5.0
POLL_PAUSE_S = 0.1
LEAK_CYCLES = 500
# Resident memory may settle a little as the allocator's pools fill; a leak of a window's worth
# per opening would pass this many times over.
RESIDENT_SLACK_KB = 1024

settings = argparse.Namespace()


def centre(area):
    left, top, right, bottom = area
    return (left + right) // 2, (top + bottom) // 2


def wait_until(condition, timeout_s=SETTLE_TIMEOUT_S):
    """Polls condition until it answers something true; answers its last answer."""
    deadline = time.monotonic() + timeout_s
    while True:
        answer = condition()
        if answer or time.monotonic() > deadline:
            return answer
        time.sleep(POLL_PAUSE_S)


def snapshot(name, values=None, about=False, program=None):
    """The headless picture of the editor in that state, drawn by `amberlow snapshot`."""
    path = os.path.join(settings.output, f"{name}-expected.png")
    arguments = [settings.snapshot, "snapshot", path]
    if program is not None:
        arguments += ["--program", str(program)]
    for index, value in (values or {}).items():
        arguments += ["--set", f"{NAMES[index]}={value!r}"]
    if about:
        arguments.append("--about")
    subprocess.run(arguments, check=True, timeout=60, stdout=subprocess.DEVNULL)
    return Picture.load(path)


class EditorInAWindow(unittest.TestCase):
    """One host process per test: it loads the plug-in, opens the editor and finds its window."""

    def setUp(self):
        self.host = HostSession(None, settings.host, start_timeout_s=20.0)
        self.addCleanup(self.host.quit)
        opened = self.host.fields("open")
        self.x, self.y, width, height = x_display.window_geometry(opened["title"])
        self.assertEqual((width, height), EDITOR_SIZE)
        self.assertEqual((self.x, self.y), (int(opened["x"]), int(opened["y"])))
        self.events()
        self.park_pointer()

    def click(self, point):
        x_display.click(self.x + point[0], self.y + point[1])

    def drag(self, points):
        x_display.drag([(self.x + px, self.y + py) for px, py in points])

    def park_pointer(self):
        x_display.move_away(self.x + RESTING_POINT[0], self.y + RESTING_POINT[1])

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

    def screenshot(self, name):
        path = os.path.join(settings.output, f"{name}-window.png")
        return x_display.screenshot(self.x, self.y, *EDITOR_SIZE, path)

    def assert_shows(self, name, expected, text_areas=()):
        """Waits until the window shows the expected picture, text areas aside."""
        found = []

        def matches():
            found[:] = differences(self.screenshot(name), expected, text_areas)
            return not found

        self.assertTrue(wait_until(matches),
                        f"{name}: {len(found)} differences, first {found[:5]}; pictures in "
                        f"{settings.output}")


class OpeningAndAutomation(EditorInAWindow):
    def test_the_host_sees_an_editor_and_the_window_shows_the_snapshot(self):
        info = self.host.fields("info")
        self.assertEqual(info["flags"], "0x1011")
        self.assertEqual(info["rect"], "0,0,309,400")
        self.assert_shows("factory", snapshot("factory"))

    def test_host_automation_moves_the_controls(self):
        moved = {PROCESS: 0.5, TIME: 0.37, OUTPUT: 1.0}
        for index, value in moved.items():
            self.host.command(f"set {index} {value}")
        self.assert_shows("automated", snapshot("automated", moved))
        self.assertEqual(self.events()[1], [], "host automation is not reported back to the host")


class RealInput(EditorInAWindow):
    def test_a_knob_drag_is_one_gesture_of_quantised_values(self):
        # (knob, its rectangle, its image count, pixels dragged upward, value at the end).
        cases = [
            (COMPRESSION, (143, 143, 257, 257), 41, 40, 26 / 40),
            (RATIO, (50, 50, 120, 120), 7, 30, 4 / 6),
        ]
        for index, area, images, upward, final in cases:
            with self.subTest(knob=NAMES[index]):
                x, y = centre(area)
                self.drag([(x, y - step) for step in range(0, upward + 1, 5)])
                idle_requests, events = self.gesture(index)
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
        self.assert_shows("dragged", snapshot(
            "dragged", {COMPRESSION: self.host.parameter(COMPRESSION),
                        RATIO: self.host.parameter(RATIO)}))

    def test_the_wheel_turns_a_knob_one_step_per_notch(self):
        x, y = centre((143, 143, 257, 257))
        before = self.host.parameter(COMPRESSION)
        x_display._xdotool("mousemove", self.x + x, self.y + y, "sleep", 0.05, "click", 4)
        self.assertTrue(wait_until(lambda: self.host.parameter(COMPRESSION) > before),
                        "the wheel did not turn the knob")

    def test_a_double_click_resets_a_knob_and_two_slow_clicks_do_not(self):
        x, y = centre((143, 143, 257, 257))
        default = self.host.parameter(COMPRESSION)
        # (pause between the clicks in ms, whether they reset): X has no double-click event, the
        # editor tells one from the press events' server time stamps.
        for pause_ms, resets in [(700, False), (120, True)]:
            with self.subTest(pause_ms=pause_ms):
                self.host.command(f"set {COMPRESSION} 1")
                x_display._xdotool("mousemove", self.x + x, self.y + y, "click", "--repeat", 2,
                                   "--delay", pause_ms, 1)
                time.sleep(0.3)
                expected = default if resets else 1.0
                self.assertTrue(wait_until(lambda: self.host.parameter(COMPRESSION) == expected),
                                self.host.parameter(COMPRESSION))
                self.events()

    def test_the_process_switch_follows_clicks_on_its_three_positions(self):
        left, top, right, bottom = SWITCH
        third = (right - left) // 3
        middle_y = (top + bottom) // 2
        cases = [("off", right - third // 2, 0.0), ("clear", left + 3 * third // 2, 0.5),
                 ("valve", left + third // 2, 1.0)]
        for name, x, value in cases:
            with self.subTest(position=name):
                self.click((x, middle_y))
                _, events = self.gesture(PROCESS)
                self.assertEqual(set(self.assert_one_gesture(events, PROCESS)), {value})
                self.assertEqual(self.host.parameter(PROCESS), value)
                self.assert_shows(f"switch-{name}", snapshot(f"switch-{name}",
                                                                  {PROCESS: value}))

    def test_the_about_screen_opens_over_a_moving_meter_and_closes(self):
        self.host.command("audio on")
        self.click(centre(TITLE_LETTERING))
        about = snapshot("about", about=True)
        self.assert_shows("about", about, [VERSION_TEXT])
        self.click(centre(ABOUT_PICTURE))
        self.park_pointer()
        self.host.command("audio off")
        self.assert_shows("about-closed", snapshot("about-closed"))
        self.assertEqual(self.events()[1], [], "the about area drives no parameter")

    def test_the_meter_follows_the_audio_and_rests_when_it_stops(self):
        resting = snapshot("meter-resting").crop(*METER)

        def meter_moved():
            return differences(self.screenshot("meter-moving").crop(*METER), resting)

        self.host.command("audio on")
        self.assertTrue(wait_until(meter_moved), "the needle did not leave its rest")
        self.host.command("audio off")
        self.assert_shows("meter-rested", snapshot("meter-rested"))


class PresetBar(EditorInAWindow):
    def test_memory_a_stores_and_recalls_the_settings(self):
        self.host.command(f"set {OUTPUT} 0.8")
        self.click(centre(STORE_A))
        self.host.command(f"set {OUTPUT} 0.2")
        self.click(centre(RECALL_A))
        self.assertTrue(wait_until(lambda: abs(self.host.parameter(OUTPUT) - 0.8) < 1e-6),
                        "recalling A did not bring the stored output back")

    def test_typing_a_name_renames_the_program_and_escape_abandons_it(self):
        self.click(centre(NAME_FIELD))
        x_display.type_text("Night Bus")
        x_display.press_keys("BackSpace", "Return")
        self.assertTrue(wait_until(lambda: self.host.command("name") == ["Night", "Bu"]),
                        self.host.command("name"))
        self.click(centre(NAME_FIELD))
        x_display.type_text("Zap")
        x_display.press_keys("Escape")
        self.park_pointer()
        time.sleep(0.3)
        self.assertEqual(self.host.command("name"), ["Night", "Bu"])

    def test_the_program_menu_chooses_with_the_pointer_and_escape_dismisses_it(self):
        self.click(centre(PROGRAM_MENU))
        x_display.press_keys("Escape")
        self.click(centre(PROGRAM_MENU))
        self.click(COMPRESS_LITE_1_ENTRY)
        self.assertTrue(wait_until(lambda: self.host.command("name") == ["CompressLite1"]),
                        self.host.command("name"))
        self.park_pointer()
        self.assert_shows("menu-chosen", snapshot("menu-chosen", program=2))

    def test_the_step_arrow_loads_the_next_program(self):
        self.click(centre(STEP_UP))
        self.park_pointer()
        self.assert_shows("stepped", snapshot("stepped", program=1))


class ClosingFromTheHost(EditorInAWindow):
    def test_the_host_closes_the_editor_during_a_knob_drag(self):
        self.host.command("close-on-idle")
        x, y = centre((143, 143, 257, 257))
        self.drag([(x, y - step) for step in range(0, 41, 5)])
        self.assertEqual(self.host.fields("census")["windows"], "0")
        self.host.command("open")
        self.park_pointer()
        self.assert_shows("reopened-after-drag", snapshot(
            "reopened-after-drag", {COMPRESSION: self.host.parameter(COMPRESSION)}))


class EditCommand(unittest.TestCase):
    """amberlow edit: the editor in a window of the command-line host's own."""

    def test_the_window_shows_the_editor_and_its_closing_renders_the_file(self):
        directory = settings.output
        take = os.path.join(directory, "take.wav")
        edited = os.path.join(directory, "take-edited.wav")
        reference = os.path.join(directory, "take-reference.wav")
        for path in (edited, reference):
            if os.path.exists(path):
                os.remove(path)
        subprocess.run([settings.snapshot, "generate", take, "--seconds", "0.5"], check=True,
                       timeout=60, stdout=subprocess.DEVNULL)
        editing = subprocess.Popen([settings.snapshot, "edit", take, "--output", edited,
                                    "--set", "Output=1"], stdout=subprocess.PIPE, text=True)
        try:
            x, y, width, height = x_display.window_geometry("Tav Amberlow")
            self.assertEqual((width, height), EDITOR_SIZE)
            expected = snapshot("edit", {OUTPUT: 1.0})
            self.assertTrue(wait_until(lambda: not differences(x_display.screenshot(
                x, y, width, height, os.path.join(directory, "edit-window.png")), expected)))
            x_display._xdotool("search", "--name", "^Tav Amberlow$", "windowclose")
            output, _ = editing.communicate(timeout=60)
        finally:
            if editing.poll() is None:
                editing.kill()
                editing.wait()
        self.assertEqual(editing.returncode, 0, output)
        subprocess.run([settings.snapshot, "render", take, reference, "--set", "Output=1"],
                       check=True, timeout=60, stdout=subprocess.DEVNULL)
        with open(edited, "rb") as have, open(reference, "rb") as want:
            self.assertEqual(have.read(), want.read(), "the edit rendered other settings")


class Resources(EditorInAWindow):
    def test_opening_and_closing_many_times_leaks_no_x_resource_nor_memory(self):
        opened = self.host.fields("census")
        self.host.command("cycle 20")
        before = self.host.fields("census")
        self.assertGreater(int(opened["windows"]), int(before["windows"]),
                           "the census counts the open editor's window")
        self.host.command(f"cycle {LEAK_CYCLES}", timeout_s=240)
        after = self.host.fields("census")
        print(f"\n{LEAK_CYCLES} open/close cycles: open {opened}, closed before {before}, "
              f"after {after}", file=sys.stderr)
        for kind in ("windows", "xres", "fds"):
            self.assertEqual(after[kind], before[kind], kind)
        self.assertLess(int(after["rss_kb"]) - int(before["rss_kb"]), RESIDENT_SLACK_KB)
        self.host.command("open")
        self.park_pointer()
        self.assert_shows("reopened", snapshot("reopened"))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--host", required=True)
    parser.add_argument("--snapshot", required=True)
    parser.add_argument("--output", required=True)
    arguments, rest = parser.parse_known_args()
    vars(settings).update(vars(arguments))
    if not os.environ.get("DISPLAY"):
        sys.exit("no DISPLAY: run under run_under_xvfb.sh")
    os.makedirs(settings.output, exist_ok=True)
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == "__main__":
    main()
