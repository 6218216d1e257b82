"""The plug-in's editor in a real window under Wine, worked with real X input.

The editor host (editor_host.exe) opens the editor as a DAW does and reports what it sees; the
cases it shares with the Linux host are in editor_cases.py.

    editor_host_test.py --emulator WINE --host editor_host.exe --snapshot amberlow --output DIR
"""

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
from editor_cases import (  # noqa: F401 (the shared cases run from here)
    COMPRESSION,
    LEAK_CYCLES,
    LOAD_PRESET,
    NAME_FIELD,
    OUTPUT,
    PROCESS,
    PROGRAM_MENU,
    RATIO,
    RECALL_A,
    RESTING_POINT,
    SAVE_PRESET,
    STORE_A,
    SWITCH,
    TIME,
    EditorInAWindow,
    OpeningAndAutomation,
    RealInput,
    centre,
    device_size,
    run,
    to_device,
    settings,
    wait_until,
)
from host_session import HostError, HostSession

COMPRESSION_KNOB = (143, 143, 257, 257)
# The wheel's notches as X buttons: up, and right on the horizontal wheel.
WHEEL_UP, WHEEL_RIGHT = 4, 7

# Where the memory slots and the preferences live in the registry.
MEMORY_SLOTS = r"HKLM\SOFTWARE\Tav-soundlabs\TAVAM1"
PREFERENCES = rf"{MEMORY_SLOTS}\Preferences"
# Where Wine keeps the screen's density, read when a process starts.
DESKTOP = r"HKCU\Control Panel\Desktop"
PARAMETER_COUNT = 12
# The size menu's entries, in its order.
SIZES = (100, 150, 200)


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
        entry = wait_until(lambda: popup_entry(self.host, hats_smasher + 1))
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


class Wheel(EditorInAWindow):
    def test_a_notch_a_knob_uses_stays_in_the_editor_and_any_other_reaches_the_host(self):
        # (where, the notch, whether the knob turns): the editor uses no horizontal notch.
        cases = [("panel", RESTING_POINT, WHEEL_UP, False),
                 ("knob", centre(COMPRESSION_KNOB), WHEEL_UP, True),
                 ("knob, horizontal", centre(COMPRESSION_KNOB), WHEEL_RIGHT, False)]
        for name, (x, y), button, turns in cases:
            with self.subTest(over=name):
                before = self.host.parameter(COMPRESSION)
                self.host.command("wheels")
                x_display.clicks(self.x + x, self.y + y, 1, 0, button)
                if turns:
                    self.assertTrue(
                        wait_until(lambda: self.host.parameter(COMPRESSION) != before),
                        "the knob did not turn")
                    # The knob turned inside the notch's handling, which has ended by now.
                    self.assertEqual(self.host.fields("wheels")["count"], "0",
                                     "the host's window saw the notch as well")
                else:
                    self.assertTrue(
                        wait_until(lambda: self.host.fields("wheels")["count"] == "1"),
                        "the notch did not reach the host's window")
                    self.assertEqual(self.host.parameter(COMPRESSION), before)
                self.park_pointer()


class EffectBuiltOnAWorker(unittest.TestCase):
    """A host that builds the effect on a worker thread running multithreaded COM of its own, and
    leaves object linking on its user-interface thread to the editor."""

    def setUp(self):
        directory = tempfile.mkdtemp(prefix="amberlow-host-")
        self.addCleanup(shutil.rmtree, directory, ignore_errors=True)
        self.host = HostSession(settings.emulator, settings.host, cwd=directory,
                                arguments=["--effect-on-worker"])
        self.addCleanup(self.host.quit)

    def test_the_workers_com_is_untouched_and_the_editor_runs_drag_and_drop_where_it_opens(self):
        self.assertEqual(self.host.fields("com"),
                         {"ui": "none", "worker": "mta", "worker_left": "none"})
        self.host.command("open")
        self.assertEqual(self.host.fields("com")["ui"], "sta",
                         "no object linking for the drop target on the editor's thread")
        self.host.command("close")
        self.assertEqual(self.host.fields("com")["ui"], "none", "ended with the editor")


def popup_entry(host, position):
    """The screen centre of the open pop-up's entry at position, or None."""
    try:
        answer = host.fields(f"popup {position}")
    except HostError:
        return None
    return int(answer["x"]), int(answer["y"])


def float32(value):
    """The 32-bit float nearest to value, as the plug-in stores parameters."""
    return struct.unpack("<f", struct.pack("<f", value))[0]


def reg(*arguments):
    """Runs the system's registry tool in the tests' Wine prefix."""
    return subprocess.run([settings.emulator, "reg", *arguments], capture_output=True, text=True,
                          timeout=60)


def stored_size():
    """The editor size chosen last, as the registry holds it, or None."""
    result = reg("query", PREFERENCES, "/v", "EditorSize")
    match = re.search(r"REG_BINARY\s+([0-9A-Fa-f]{8})", result.stdout)
    return round(struct.unpack("<f", bytes.fromhex(match.group(1)))[0]) if match else None


def remember_size(percent):
    """Stores the editor size the next opening takes, as the editor stores a choice (None: no
    choice stored)."""
    if percent is None:
        reg("delete", PREFERENCES, "/v", "EditorSize", "/f")
    else:
        reg("add", PREFERENCES, "/v", "EditorSize", "/t", "REG_BINARY", "/d",
            struct.pack("<f", percent).hex(), "/f")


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
    cycles = LEAK_CYCLES

    def test_opening_and_closing_many_times_leaks_no_gdi_object_or_window(self):
        opened = self.host.fields("census")
        self.host.command("cycle 1")
        before = self.host.fields("census")
        for kind in ("gdi", "windows"):
            self.assertGreater(int(opened[kind]), int(before[kind]),
                               f"the census counts the open editor's {kind}")
        self.host.command(f"cycle {self.cycles}", timeout_s=240)
        after = self.host.fields("census")
        print(f"\n{self.cycles} open/close cycles at {self.zoom} %: open {opened}, closed before "
              f"{before}, after {after}", file=sys.stderr)
        self.assertEqual(after, before)
        self.host.command("open")
        self.assert_shows("reopened", self.snapshot("reopened"))


# The shared cases and the preset bar again with the editor opened at a stored size, as
# OpeningAndAutomationAt150 and so on.
for _cases in (OpeningAndAutomation, RealInput, PresetBar):
    for _zoom in (150, 200):
        _name = f"{_cases.__name__}At{_zoom}"
        globals()[_name] = type(_name, (_cases,), {"zoom": _zoom})


class ResourcesAt200(Resources):
    zoom = 200
    cycles = 200


class EditorSize(EditorInAWindow):
    """The size chosen from the panel's menu: the host's window follows, the choice is kept in
    the registry, and a host that cannot follow keeps a working editor."""

    def choose_size(self, percent):
        """Right-clicks the panel and picks percent from the size menu."""
        self.click(RESTING_POINT, button=3)
        entry = wait_until(lambda: popup_entry(self.host, SIZES.index(percent)))
        self.assertTrue(entry, "no size menu showed")
        # Later than a double click after the press that opened it.
        time.sleep(0.6)
        x_display.click(*entry)

    def shown_size(self, zoom):
        """Waits until the host's window and the editor have the size of zoom; answers whether
        they did."""
        def sized():
            window = self.host.fields("window")
            try:
                on_display = x_display.window_geometry(self.title)[2:]
            except subprocess.CalledProcessError:
                # Wine may remap the window as it takes another size.
                return False
            return (int(window["width"]), int(window["height"])) == on_display == device_size(zoom)

        if not wait_until(sized):
            return False
        self.zoom = zoom
        self.x, self.y = x_display.window_geometry(self.title)[:2]
        self.park_pointer()
        return True

    def test_the_menu_changes_the_size_the_host_window_follows_and_the_choice_is_kept(self):
        for percent in (150, 200, 100):
            with self.subTest(size=percent):
                self.choose_size(percent)
                self.assertTrue(self.shown_size(percent), "the window did not take the size")
                self.assertEqual(stored_size(), percent)
                self.assert_shows("menu-sized", self.snapshot("menu-sized"))
                # The controls follow the new size.
                self.click((SWITCH[2] - 10, (SWITCH[1] + SWITCH[3]) // 2))
                self.gesture(PROCESS)
                self.assertEqual(self.host.parameter(PROCESS), 0.0, "the lever's right is Off")
                self.host.command(f"set {PROCESS} 1")

    def open_name_field(self):
        """Clicks the program's name; answers the native field's rectangle in the window and its
        font's height, then closes it unchanged."""
        self.click(centre(NAME_FIELD))
        field = wait_until(lambda: self.text_field())
        self.assertTrue(field, "no text field opened")
        x_display.press_key("Escape")
        self.park_pointer()
        return field

    def text_field(self):
        try:
            field = self.host.fields("field")
        except HostError:
            return None
        return tuple(int(field[key]) for key in ("left", "top", "right", "bottom", "font"))

    def test_the_name_field_opens_over_the_name_at_the_editors_size(self):
        *at100, font100 = self.open_name_field()
        self.assertGreater(font100, 0)
        for percent in (150, 200):
            with self.subTest(size=percent):
                self.choose_size(percent)
                self.assertTrue(self.shown_size(percent))
                *rect, font = self.open_name_field()
                self.assertEqual(rect, [to_device(value, percent) for value in at100])
                self.assertAlmostEqual(font, font100 * percent / 100, delta=1)

    def test_closing_and_reopening_keeps_the_chosen_size(self):
        self.choose_size(200)
        self.assertTrue(self.shown_size(200))
        self.host.command("close")
        width, height = device_size(200)
        self.assertEqual(self.host.fields("info")["rect"], f"0,0,{height},{width}",
                         "the closed editor reports the size it opens at")
        self.host.command("open")
        self.assertTrue(self.shown_size(200), "the editor reopened at another size")
        self.assert_shows("reopened-sized", self.snapshot("reopened-sized"))

    def test_a_host_that_cannot_follow_keeps_a_working_editor_and_the_choice_for_later(self):
        for sizing in ("refuse", "unknown"):
            with self.subTest(host=sizing):
                remember_size(None)
                self.host.command(f"sizing {sizing}")
                self.choose_size(200)
                self.assertTrue(wait_until(lambda: stored_size() == 200), "the choice was lost")
                self.assertTrue(self.shown_size(100), "the window changed size")
                self.drag([(200, 200), (200, 190)])
                self.assert_one_gesture(self.gesture(COMPRESSION)[1], COMPRESSION)
                self.assert_shows(f"kept-{sizing}", self.snapshot(
                    f"kept-{sizing}", {COMPRESSION: self.host.parameter(COMPRESSION)}))
                # The next opening asks the host for the window anew, at the size chosen.
                self.host.command("close")
                self.host.command("sizing follow")
                self.host.command("open")
                self.assertTrue(self.shown_size(200), "the choice was not taken at reopening")
                self.host.command("close")
                remember_size(None)
                self.host.command("open")
                self.assertTrue(self.shown_size(100))


def restart_wine():
    """Ends the tests' Wine session, as a user logs off after changing the screen's density:
    newer Wine reads it once for the whole session."""
    beside = os.path.join(os.path.dirname(settings.emulator), "wineserver")
    server = beside if os.access(beside, os.X_OK) else shutil.which("wineserver")
    subprocess.run([server, "-k"], timeout=60)
    subprocess.run([server, "-w"], timeout=60)


class DenseScreen(unittest.TestCase):
    def setUp(self):
        remember_size(None)
        reg("add", DESKTOP, "/v", "LogPixels", "/t", "REG_DWORD", "/d", "192", "/f")
        restart_wine()
        self.addCleanup(restart_wine)
        self.addCleanup(reg, "delete", DESKTOP, "/v", "LogPixels", "/f")
        self.host = HostSession(settings.emulator, settings.host)
        self.addCleanup(self.host.quit)

    def test_with_no_choice_stored_a_screen_of_192_dpi_opens_the_editor_at_200_percent(self):
        width, height = device_size(200)
        self.assertEqual(self.host.fields("info")["rect"], f"0,0,{height},{width}")
        opened = self.host.fields("open")
        self.assertEqual(x_display.window_geometry(opened["title"])[2:], (width, height))
        self.assertIsNone(stored_size(), "the screen's size is no choice of the user's")


if __name__ == "__main__":
    settings.remember_size = remember_size
    run(__doc__)
