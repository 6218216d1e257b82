"""The plug-in's editor in a real window under Wine, worked with real X input.

The editor host (editor_host.exe) opens the editor as a DAW does and reports what it sees; xdotool
presses, drags and clicks; screenshots of the window are held against the headless snapshot of the
same state (`amberlow snapshot`, native build).

    editor_host_test.py --emulator WINE --host editor_host.exe --snapshot amberlow --output DIR
"""

import argparse
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import unittest

import x_display
from host_session import HostError, HostSession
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
# Where the memory slots live in the registry.
MEMORY_SLOTS = r"HKLM\SOFTWARE\Tav-soundlabs\TAVAM1"
# Where the pointer rests between actions: on the panel, over no control.
RESTING_POINT = (20, 130)

PROCESS, RATIO, TIME, COMPRESSION, OUTPUT = 0, 2, 4, 5, 6
PARAMETER_COUNT = 12
NAMES = {PROCESS: "Process", RATIO: "Ratio", TIME: "Time", COMPRESSION: "Compression",
         OUTPUT: "Output"}

# Bounded waits for what the editor does asynchronously (drawing, handling queued input).
SETTLE_TIMEOUT_S = 5.0
POLL_PAUSE_S = 0.1
LEAK_CYCLES = 500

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


class EditorInAWindow(unittest.TestCase):
    """One host process per test: it loads the plug-in, opens the editor and finds its window."""

    def setUp(self):
        # The host's working directory, where the file dialogs start.
        self.directory = tempfile.mkdtemp(prefix="amberlow-host-")
        self.addCleanup(shutil.rmtree, self.directory, ignore_errors=True)
        self.host = HostSession(settings.emulator, settings.host, cwd=self.directory)
        self.addCleanup(self.host.quit)
        opened = self.host.fields("open")
        self.x, self.y, width, height = x_display.window_geometry(opened["title"])
        self.assertEqual((width, height), EDITOR_SIZE)
        self.assertEqual((self.x, self.y), (int(opened["x"]), int(opened["y"])),
                         "X and Windows agree on where the editor is")
        self.events()
        self.park_pointer()

    # Input, in editor coordinates.
    def click(self, point):
        x_display.click(self.x + point[0], self.y + point[1])

    def drag(self, points):
        x_display.drag([(self.x + px, self.y + py) for px, py in points])

    def park_pointer(self):
        x_display.move_away(self.x + RESTING_POINT[0], self.y + RESTING_POINT[1])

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
    def snapshot(self, name, values=None, about=False):
        path = os.path.join(settings.output, f"{name}-expected.png")
        arguments = [settings.snapshot, "snapshot", path]
        for index, value in (values or {}).items():
            arguments += ["--set", f"{NAMES[index]}={value!r}"]
        if about:
            arguments.append("--about")
        subprocess.run(arguments, check=True, timeout=60, stdout=subprocess.DEVNULL)
        return Picture.load(path)

    def screenshot(self, name):
        path = os.path.join(settings.output, f"{name}-window.png")
        return x_display.screenshot(self.x, self.y, *EDITOR_SIZE, path)

    def assert_shows(self, name, expected, text_areas=()):
        """Waits until the window shows the expected picture, the program's name and other text
        areas aside."""
        found = []

        def matches():
            found[:] = differences(self.screenshot(name), expected, [NAME_TEXT, *text_areas])
            return not found

        self.assertTrue(wait_until(matches),
                        f"{name}: {len(found)} differences, first {found[:5]}; pictures in "
                        f"{settings.output}")


class OpeningAndAutomation(EditorInAWindow):
    def test_the_host_sees_an_editor_and_the_window_shows_the_snapshot(self):
        info = self.host.fields("info")
        self.assertEqual(info["flags"], "0x1011")
        self.assertEqual(info["rect"], "0,0,309,400")
        self.assert_shows("factory", self.snapshot("factory"))

    def test_host_automation_moves_the_controls(self):
        moved = {PROCESS: 0.5, TIME: 0.37, OUTPUT: 1.0}
        for index, value in moved.items():
            self.host.command(f"set {index} {value}")
        self.assert_shows("automated", self.snapshot("automated", moved))
        self.assertEqual(self.events()[1], [], "host automation is not reported back to the host")


class RealInput(EditorInAWindow):
    def test_a_knob_drag_is_one_gesture_of_quantised_values(self):
        # (knob, its rectangle, its image count, pixels dragged upward, value at the end):
        # two pixels of upward travel per pixel, over 500 travel units (250 for the ratio knob).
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
                self.assert_shows(f"switch-{name}", self.snapshot(f"switch-{name}",
                                                                  {PROCESS: value}))

    def test_the_about_screen_opens_over_a_moving_meter_and_closes(self):
        self.host.command("audio on")
        self.click(centre(TITLE_LETTERING))
        about = self.snapshot("about", about=True)
        self.assert_shows("about", about, [VERSION_TEXT])
        # The meter keeps receiving audio but stays frozen behind the picture.
        time.sleep(0.5)
        self.assertEqual(
            differences(self.screenshot("about-later"), about, [NAME_TEXT, VERSION_TEXT]), [])
        self.click(centre(ABOUT_PICTURE))
        self.park_pointer()
        self.host.command("audio off")
        self.assert_shows("about-closed", self.snapshot("about-closed"))
        self.assertEqual(self.events()[1], [], "the about area drives no parameter")

    def test_the_meter_follows_the_audio_and_rests_when_it_stops(self):
        resting = self.snapshot("meter-resting").crop(*METER)

        def meter_moved():
            return differences(self.screenshot("meter-moving").crop(*METER), resting)

        self.host.command("audio on")
        self.assertTrue(wait_until(meter_moved), "the needle did not leave its rest")
        self.host.command("audio off")
        self.assert_shows("meter-rested", self.snapshot("meter-rested"))


class PresetBar(EditorInAWindow):
    """The preset bar worked with real clicks and keys: the native pop-up menu, edit field, file
    dialogs, and the memory slots in the registry."""

    def parameters(self):
        return [float32(self.host.parameter(index)) for index in range(PARAMETER_COUNT)]

    def answer_dialog(self, title, text="", key="Return"):
        """Waits for the system's dialog of that title, types text into it and presses key."""
        x, y, width, height = x_display.window_geometry(title)
        # Keys go to the window under the pointer; the pointer hovers and clicks nothing.
        x_display.move_away(x + width // 2, y + height // 2)
        if text:
            x_display.type_text(text)
        x_display.press_key(key)
        self.park_pointer()

    def automated(self):
        """The automation the host received until it stops arriving, as {index: value}."""
        values = {}

        def settled():
            _, words = self.events()
            for word in words:
                kind, index, *value = word.split(":")
                if kind == "automate":
                    values[int(index)] = float32(float(value[0]))
            return values and not words

        wait_until(settled)
        return values

    def test_a_program_is_chosen_from_the_pop_up_and_renamed_in_the_field(self):
        hats_smasher = 12
        self.click(centre(PROGRAM_MENU))
        # Programs after the first come after the separator.
        entry = wait_until(lambda: self.popup_entry(hats_smasher + 1))
        self.assertTrue(entry, "no pop-up menu showed")
        # Later than a double click after the press that opened it.
        time.sleep(0.6)
        x_display.click(*entry)
        self.park_pointer()
        # The host sees one program, the working one, which takes the chosen one's name and
        # values, and receives the values as automation.
        self.assertTrue(wait_until(lambda: self.host.program() == (0, "Hats Smasher")),
                        f"the host sees {self.host.program()}")
        automated = self.automated()
        self.assertEqual(automated, dict(enumerate(self.parameters())))
        for index, value in ((RATIO, 1.0), (TIME, 0.0), (COMPRESSION, 0.775), (OUTPUT, 0.425)):
            self.assertAlmostEqual(automated[index], value, places=6)

        self.click(centre(NAME_FIELD))
        # The native field appears over the control and takes the keyboard.
        time.sleep(0.3)
        x_display.type_text("Night Bus")
        x_display.press_key("Return")
        self.park_pointer()
        self.assertTrue(wait_until(lambda: self.host.program() == (0, "Night Bus")),
                        f"the host sees {self.host.program()}")

    def popup_entry(self, position):
        """The screen centre of the open pop-up's entry at position, or None."""
        try:
            answer = self.host.fields(f"popup {position}")
        except HostError:
            return None
        return int(answer["x"]), int(answer["y"])

    def test_a_preset_is_saved_and_loaded_back_through_the_dialogs(self):
        self.host.command(f"set {COMPRESSION} 0.625")
        saved = self.parameters()
        self.click(centre(SAVE_PRESET))
        self.answer_dialog("Save preset as...", "night")
        path = os.path.join(self.directory, "night.tvp")
        self.assertTrue(wait_until(lambda: os.path.exists(path) and os.path.getsize(path) == 77),
                        f"no preset file of 77 bytes in {os.listdir(self.directory)}")
        with open(path, "rb") as preset:
            content = preset.read()
        self.assertEqual(content[:5], b"MAVT\x21")
        self.assertEqual(content[5:13], b"Current\0", "the working program's name")
        self.assertEqual(list(struct.unpack("<12f", content[29:])), saved)

        self.host.command(f"set {COMPRESSION} 0.1")
        self.click(centre(LOAD_PRESET))
        # The dialog offers the file just saved.
        self.answer_dialog("Select preset to load...")
        self.assertTrue(wait_until(lambda: self.parameters() == saved),
                        "the preset's values did not come back")
        self.assertEqual(self.host.program(), (0, "Current"))

    def test_the_editor_closed_during_a_dialog_opens_again_once_the_dialog_is_answered(self):
        self.click(centre(SAVE_PRESET))
        x_display.window_geometry("Save preset as...")
        # The dialog's own loop hands the host's commands on, as it would a DAW's timers. The
        # press that opened the dialog is still running, so the editor's window stays until it
        # returns, and the dialog with it.
        self.host.command("close")
        self.answer_dialog("Save preset as...", key="Escape")
        self.assertTrue(wait_until(lambda: not x_display.window_shown("Save preset as...")),
                        "the dialog stayed open")
        self.assertEqual(os.listdir(self.directory), [], "a cancelled dialog saved a file")
        self.host.command("open")
        self.assert_shows("reopened-after-dialog", self.snapshot("reopened-after-dialog"))

    def test_a_memory_slot_is_stored_in_the_registry_and_recalled(self):
        # The prefix's registry outlives the test: the slot must be written by this store.
        reg("delete", rf"{MEMORY_SLOTS}\MemoA", "/f")
        self.host.command(f"set {OUTPUT} 0.7")
        expected = self.parameters()
        self.click(centre(STORE_A))
        self.park_pointer()
        expected_slot = {"name": "Current",
                         **{f"param{index:3d}": value for index, value in enumerate(expected)}}
        slot = {}

        def stored():
            slot.clear()
            slot.update(memory_slot("MemoA"))
            return slot == expected_slot

        self.assertTrue(wait_until(stored), f"slot A holds {slot}")

        self.host.command(f"set {OUTPUT} 0.05")
        self.events()
        self.click(centre(RECALL_A))
        self.park_pointer()
        self.assertEqual(self.automated(), dict(enumerate(expected)))
        self.assertEqual(self.parameters(), expected)


def float32(value):
    """The 32-bit float nearest to value, as the plug-in stores parameters."""
    return struct.unpack("<f", struct.pack("<f", value))[0]


def reg(*arguments):
    """Runs the system's registry tool in the tests' Wine prefix."""
    return subprocess.run([settings.emulator, "reg", *arguments], capture_output=True, text=True,
                          timeout=60)


def memory_slot(key):
    """The values of a memory slot's registry key, as the system's own tool reads them: the name
    and each parameter as the 32-bit float it holds."""
    result = reg("query", rf"{MEMORY_SLOTS}\{key}")
    values = {}
    # Lines are "    <name>    <type>    <data>"; parameter names hold two spaces of their own.
    for line in result.stdout.splitlines():
        match = re.fullmatch(r" {4}(.+?) {4}(REG_\w+) {4}(.*)", line.rstrip("\r"))
        if not match:
            continue
        name, kind, data = match.groups()
        if kind == "REG_BINARY":
            values[name] = struct.unpack("<f", bytes.fromhex(data))[0]
        else:
            values[name] = data
    return values


class Resources(EditorInAWindow):
    def test_opening_and_closing_many_times_leaks_no_gdi_object_or_window(self):
        opened = self.host.fields("census")
        self.host.command("cycle 1")
        before = self.host.fields("census")
        for kind in ("gdi", "windows"):
            self.assertGreater(int(opened[kind]), int(before[kind]),
                               f"the census counts the open editor's {kind}")
        self.host.command(f"cycle {LEAK_CYCLES}", timeout_s=240)
        after = self.host.fields("census")
        print(f"\n{LEAK_CYCLES} open/close cycles: open {opened}, closed before {before}, "
              f"after {after}", file=sys.stderr)
        self.assertEqual(after, before)
        self.host.command("open")
        self.assert_shows("reopened", self.snapshot("reopened"))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--emulator", required=True)
    parser.add_argument("--host", required=True)
    parser.add_argument("--snapshot", required=True)
    parser.add_argument("--output", required=True)
    arguments, rest = parser.parse_known_args()
    vars(settings).update(vars(arguments))
    if not os.environ.get("DISPLAY"):
        sys.exit("no DISPLAY: run under the virtual display scripts/wine-env.sh starts")
    if not os.access(settings.snapshot, os.X_OK):
        sys.exit(f"{settings.snapshot} is missing: build the native flavour first")
    os.makedirs(settings.output, exist_ok=True)
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == "__main__":
    main()
