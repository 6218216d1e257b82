"""The Linux plug-in's editor in a real X window, worked with real X input.

The X11 host (x11_host) opens TavAmberlow.so's editor as a Linux DAW does and reports what it
sees; besides the cases it shares with the Windows host (editor_cases.py) it runs the preset bar,
typing, the menu, the keys and the host's own timer around the editor, the host closing the editor
mid-drag, amberlow edit and the resource census, and the editor at 150 and 200 %. The run keeps its
settings (memory slots, the editor's size) in a private XDG_CONFIG_HOME.

    x11_host_test.py --host x11_host --snapshot amberlow --output DIR
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "editor_host"))

import x_display  # noqa: E402
from editor_cases import (  # noqa: E402,F401 (the shared cases run from here)
    COMPRESSION,
    EDITOR_SIZE,
    LEAK_CYCLES,
    LOAD_PRESET,
    NAME_FIELD,
    NAME_TEXT,
    OUTPUT,
    PROGRAM_MENU,
    RECALL_A,
    RESTING_POINT,
    SAVE_PRESET,
    STORE_A,
    EditorInAWindow,
    OpeningAndAutomation,
    RealInput,
    centre,
    run,
    settings,
    snapshot,
    wait_until,
)
from host_session import HostSession  # noqa: E402
from pictures import Picture, differences  # noqa: E402

# The step arrow to the next program.
STEP_UP = (285, 285, 300, 299)
# The program menu opens below its arrow: "Current", a separator, "Default", then the factory
# programs, each entry 18 pixels high and the separator 8, inside a one-pixel frame.
MENU_CORNER = (254, 299)
COMPRESS_LITE_1_ENTRY = (MENU_CORNER[0] + 40, MENU_CORNER[1] + 1 + 2 * 18 + 8 + 9)
# Resident memory may settle a little as the allocator's pools fill; a leak of a window's worth
# per opening would pass this many times over.
RESIDENT_SLACK_KB = 1024
CHOOSER_TITLES = {SAVE_PRESET: "Save preset as...", LOAD_PRESET: "Select preset to load..."}
KNOB = (143, 143, 257, 257)
# An upward drag over the compression knob, in editor coordinates.
KNOB_DRAG = [(centre(KNOB)[0], centre(KNOB)[1] - step) for step in range(0, 41, 5)]
# On the screen, outside the editor's window: where a click dismisses the program menu, and where
# the chooser is moved so that the editor can be clicked beside it.
OUTSIDE = (900, 700)
# A host that runs its own loop answers at once; one stuck inside the plug-in does not at all.
HOST_ANSWER_S = 5.0
# The sizes the panel's right-click menu offers, in its order; each entry is as high as a
# program menu's, at the editor's size.
SIZES = (100, 150, 200)
ZOOMED_LEAK_CYCLES = 200
# Under the sanitizers every allocation a cycle leaks is reported, and the X resources are counted
# exactly, so a few cycles find what many would; only the resident size, which a sanitized
# process does not hold steady and is not checked there, needs the many.
SANITIZED_LEAK_CYCLES = 40
# The chooser's own size at 100 %.
CHOOSER_SIZE = (480, 336)


def device(value, percent):
    """An editor coordinate in device pixels at percent, to the nearest (halves up)."""
    return (2 * value * percent + 100) // 200


def to_device(values, percent):
    return tuple(device(value, percent) for value in values)


def preferences_file():
    return os.path.join(os.environ["XDG_CONFIG_HOME"], "Tav-soundlabs", "TAVAM1", "Preferences")


def stored_editor_size():
    """The size the preference holds, or None."""
    try:
        with open(preferences_file(), encoding="utf-8") as stored:
            found = re.search(r"^\s*EditorSize\s*=\s*float\s+(\S+)", stored.read(), re.M)
    except FileNotFoundError:
        return None
    return float(found.group(1)) if found else None


def forget_editor_size():
    if os.path.exists(preferences_file()):
        os.remove(preferences_file())


def zoomed_snapshot(name, percent, program=None):
    """The headless picture of the editor at percent."""
    path = os.path.join(settings.output, f"{name}-expected.png")
    arguments = [settings.snapshot, "snapshot", path, "--zoom", str(percent)]
    if program is not None:
        arguments += ["--program", str(program)]
    subprocess.run(arguments, check=True, timeout=60, stdout=subprocess.DEVNULL)
    return Picture.load(path)


def size_entry(corner, size, percent):
    """Where the size menu opened at corner shows its entry for size, when drawn at percent."""
    row = SIZES.index(size)
    return tuple(c + d for c, d in zip(corner, to_device((1 + 30, 1 + 18 * row + 9), percent)))


def xdotool(*arguments):
    subprocess.run(["xdotool", *map(str, arguments)], check=True, timeout=20,
                   capture_output=True)


class HostAround(EditorInAWindow):
    """Input held down over the editor while the driver reads the host, and the host's own keys
    and timer."""

    def hold(self, points):
        """Presses at the first point and moves through the others, keeping the button down."""
        (x, y), *path = points
        arguments = ["mousemove", self.x + x, self.y + y, "sleep", x_display.DRAG_STEP_PAUSE_S,
                     "mousedown", 1]
        for x, y in path:
            arguments += ["sleep", x_display.DRAG_STEP_PAUSE_S, "mousemove", self.x + x,
                          self.y + y]
        xdotool(*arguments)
        self.held = True
        self.addCleanup(self.let_go)

    def let_go(self):
        if getattr(self, "held", False):
            self.held = False
            xdotool("sleep", x_display.DRAG_STEP_PAUSE_S, "mouseup", 1)

    def host_keys(self):
        return self.host.command("keys", timeout_s=HOST_ANSWER_S)

    def ticks(self):
        return int(self.host.command("ticks", timeout_s=HOST_ANSWER_S)[0])

    def assert_host_runs(self):
        """The host answers its driver and its timer goes on firing."""
        before = self.ticks()
        self.assertTrue(wait_until(lambda: self.ticks() > before), "the host's timer stopped")

    def crop(self, name, area):
        return self.screenshot(name).crop(*area)


class SizedEditor(EditorInAWindow):
    """The editor opened at 100 % with no stored size, worked in editor coordinates at whatever
    size it is shown at."""

    percent = 100

    def setUp(self):
        forget_editor_size()
        self.addCleanup(forget_editor_size)
        super().setUp()

    def at(self, point):
        x, y = to_device(point, self.percent)
        return self.x + x, self.y + y

    def click(self, point):
        x_display.click(*self.at(point))

    def drag(self, points):
        x_display.drag([self.at(point) for point in points])

    def park_pointer(self):
        x_display.move_away(*self.at(RESTING_POINT))

    def screenshot(self, name):
        path = os.path.join(settings.output, f"{name}-window.png")
        return x_display.screenshot(self.x, self.y, *to_device(EDITOR_SIZE, self.percent), path)

    def assert_shows(self, name, expected, text_areas=()):
        found = []
        areas = [to_device(area, self.percent) for area in (NAME_TEXT, *text_areas)]

        def matches():
            found[:] = differences(self.screenshot(name), expected, areas)
            return not found

        self.assertTrue(wait_until(matches), f"{name}: {len(found)} differences, first "
                        f"{found[:5]}; pictures in {settings.output}")

    def choose_size(self, percent):
        """Right-clicks the panel and chooses percent from its menu."""
        corner = self.at(RESTING_POINT)
        self.assertTrue(x_display.open_menu(*corner, button=3), "the size menu never showed")
        x_display.click(*size_entry(corner, percent, self.percent))
        self.percent = percent

    def expected_sizes(self, host_percent, editor_percent):
        return {"host": "%dx%d" % to_device(EDITOR_SIZE, host_percent),
                "editor": "%dx%d" % to_device(EDITOR_SIZE, editor_percent)}


class X11Input(EditorInAWindow):
    def test_the_wheel_turns_a_knob_one_step_per_notch(self):
        x, y = centre(KNOB)
        before = self.host.parameter(COMPRESSION)
        x_display.clicks(self.x + x, self.y + y, 1, 0, button=4)
        self.assertTrue(wait_until(lambda: self.host.parameter(COMPRESSION) > before),
                        "the wheel did not turn the knob")

    def test_a_double_click_resets_a_knob_and_two_slow_clicks_do_not(self):
        x, y = centre(KNOB)
        default = self.host.parameter(COMPRESSION)
        # (pause between the clicks in ms, whether they reset): X has no double-click event, the
        # editor tells one from the press events' server time stamps.
        for pause_ms, resets in [(700, False), (120, True)]:
            with self.subTest(pause_ms=pause_ms):
                self.host.command(f"set {COMPRESSION} 1")
                x_display.clicks(self.x + x, self.y + y, 2, pause_ms)
                time.sleep(0.3)
                expected = default if resets else 1.0
                self.assertTrue(wait_until(lambda: self.host.parameter(COMPRESSION) == expected),
                                self.host.parameter(COMPRESSION))
                self.events()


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
        x_display.press_key("BackSpace")
        x_display.press_key("Return")
        self.assertTrue(wait_until(lambda: self.host.program() == (0, "Night Bu")),
                        self.host.program())
        self.click(centre(NAME_FIELD))
        x_display.type_text("Zap")
        x_display.press_key("Escape")
        self.park_pointer()
        time.sleep(0.3)
        self.assertEqual(self.host.program(), (0, "Night Bu"))

    def test_the_program_menu_chooses_with_the_pointer_and_escape_dismisses_it(self):
        self.click(centre(PROGRAM_MENU))
        x_display.press_key("Escape")
        self.click(centre(PROGRAM_MENU))
        self.click(COMPRESS_LITE_1_ENTRY)
        self.assertTrue(wait_until(lambda: self.host.program() == (0, "CompressLite1")),
                        self.host.program())
        self.park_pointer()
        self.assert_shows("menu-chosen", snapshot("menu-chosen", program=2))

    def test_the_step_arrow_loads_the_next_program(self):
        self.click(centre(STEP_UP))
        self.park_pointer()
        self.assert_shows("stepped", snapshot("stepped", program=1))


class FileChooser(EditorInAWindow):
    """The preset files through the back end's own file chooser, typed into as a user does."""

    def choose(self, button, typed):
        self.click(centre(button))
        x_display.window_geometry(CHOOSER_TITLES[button])
        x_display.type_text(typed)
        x_display.press_key("Return")

    def test_a_preset_saved_and_loaded_through_the_chooser_brings_the_settings_back(self):
        path = os.path.join(self.directory, "night")
        self.host.command(f"set {OUTPUT} 0.8")
        self.choose(SAVE_PRESET, path)
        self.assertTrue(wait_until(lambda: os.path.exists(path + ".tvp")), "nothing was saved")
        self.host.command(f"set {OUTPUT} 0.2")
        self.choose(LOAD_PRESET, path + ".tvp")
        self.assertTrue(wait_until(lambda: abs(self.host.parameter(OUTPUT) - 0.8) < 1e-6),
                        "loading the preset did not bring the output back")

    def test_a_file_that_is_no_preset_is_refused_with_a_message(self):
        path = os.path.join(self.directory, "noise.tvp")
        with open(path, "wb") as junk:
            junk.write(b"no preset here")
        self.host.command(f"set {OUTPUT} 0.3")
        self.choose(LOAD_PRESET, path)
        x_display.window_geometry("Error...")
        x_display.press_key("Return")
        self.assertTrue(wait_until(lambda: not x_display.window_shown("Error...")))
        self.assertAlmostEqual(self.host.parameter(OUTPUT), 0.3, places=6)

    def test_the_editor_takes_no_input_while_the_chooser_is_open(self):
        before = self.host.program()
        compression = self.host.parameter(COMPRESSION)
        self.click(centre(SAVE_PRESET))
        x_display.window_geometry(CHOOSER_TITLES[SAVE_PRESET])
        self.events()
        # The chooser opens over the editor: moved aside, it leaves the editor to be clicked.
        xdotool("search", "--name", f"^{CHOOSER_TITLES[SAVE_PRESET]}$", "windowmove", *OUTSIDE)
        self.click(centre(STEP_UP))
        self.click(centre(STEP_UP))
        self.drag(KNOB_DRAG)
        time.sleep(0.3)
        self.assertEqual(self.host.program(), before)
        self.assertEqual(self.host.parameter(COMPRESSION), compression)
        self.assertEqual(self.events()[1], [])
        path = os.path.join(self.directory, "held")
        x_display.type_text(path)
        x_display.press_key("Return")
        self.assertTrue(wait_until(lambda: os.path.exists(path + ".tvp")), "nothing was saved")
        with open(path + ".tvp", "rb") as saved:
            self.assertIn(before[1].encode("cp1252"), saved.read(),
                          "the file holds another program than the one saved")

    def test_the_host_closes_the_editor_while_the_chooser_is_open(self):
        self.click(centre(SAVE_PRESET))
        x_display.window_geometry(CHOOSER_TITLES[SAVE_PRESET])
        self.host.command("close")
        self.assertTrue(wait_until(
            lambda: not x_display.window_shown(CHOOSER_TITLES[SAVE_PRESET])),
            "the chooser outlived its editor")
        self.host.command("open")
        self.park_pointer()
        self.assert_shows("reopened-after-chooser", snapshot("reopened-after-chooser"))


class ClosingFromTheHost(HostAround):
    def test_the_host_closes_the_editor_during_a_knob_drag(self):
        self.hold(KNOB_DRAG)
        seen = self.host.command("close", timeout_s=HOST_ANSWER_S)[1:]
        begins = [word for word in seen if word.startswith("begin:")]
        ends = [word for word in seen if word.startswith("end:")]
        self.assertTrue(begins, seen)
        self.assertEqual(sorted(begins), sorted(word.replace("end", "begin") for word in ends),
                         "an edit begun was not ended before the editor's close returned")
        self.let_go()
        self.assertEqual(self.host.fields("census")["windows"], "0")
        self.host.command("open")
        self.park_pointer()
        self.assert_shows("reopened-after-drag", snapshot(
            "reopened-after-drag", {COMPRESSION: self.host.parameter(COMPRESSION)}))

    def test_the_host_destroys_its_window_before_closing_the_editor(self):
        self.host.command("destroy-window")
        self.host.command("open")
        self.park_pointer()
        self.assert_shows("reopened-after-destroy", snapshot("reopened-after-destroy"))


class Keys(HostAround):
    """The keyboard belongs to the host: Space for its transport, its shortcuts."""

    def test_keys_over_the_editor_and_after_a_click_in_it_reach_the_host(self):
        x, y = centre(KNOB)
        x_display.move_away(self.x + x, self.y + y)
        x_display.press_key("space")
        self.assertTrue(wait_until(lambda: self.host_keys() == ["space"]), "over the editor")
        self.click(centre(KNOB))
        x_display.press_key("z")
        self.assertTrue(wait_until(lambda: self.host_keys() == ["z"]), "after a knob click")

    def test_the_name_field_takes_the_typing_and_gives_the_keys_back_when_it_closes(self):
        self.click(centre(NAME_FIELD))
        x_display.type_text("Zed")
        x_display.press_key("Return")
        self.assertTrue(wait_until(lambda: self.host.program() == (0, "Zed")),
                        self.host.program())
        self.assertEqual(self.host_keys(), [], "the field's keys went to the host as well")
        x_display.press_key("space")
        self.assertTrue(wait_until(lambda: self.host_keys() == ["space"]),
                        "the field kept the keyboard after it closed")


class HostGoesOn(HostAround):
    """Whatever the editor holds open, the host's thread stays the host's."""

    def test_a_held_knob_drag_leaves_the_host_running_and_ends_its_gesture_on_release(self):
        self.hold(KNOB_DRAG)
        self.assert_host_runs()
        _, held = self.events()
        self.assertEqual(held[0], f"begin:{COMPRESSION}", held)
        self.assertNotIn(f"end:{COMPRESSION}", held, "the gesture ended while still held")
        self.let_go()
        _, rest = self.gesture(COMPRESSION)
        values = self.assert_one_gesture(held + rest, COMPRESSION)
        self.assertTrue(all(abs(value * 40 - round(value * 40)) < 1e-4 for value in values),
                        f"not all of {values} are the knob's images")

    def test_a_held_memory_button_shows_pressed_and_leaves_the_host_running(self):
        resting = snapshot("store-resting").crop(*STORE_A)
        self.assertTrue(wait_until(lambda: not differences(self.crop("store-resting", STORE_A),
                                                           resting)))
        self.hold([centre(STORE_A)])
        self.assert_host_runs()
        self.assertTrue(wait_until(lambda: differences(self.crop("store-held", STORE_A),
                                                       resting)),
                        "the held button does not show pressed")
        self.let_go()
        self.park_pointer()
        self.assertTrue(wait_until(lambda: not differences(self.crop("store-let-go", STORE_A),
                                                           resting)))

    def test_a_drag_whose_release_the_host_hid_ends_at_the_next_idle(self):
        self.hold(KNOB_DRAG)
        self.host.command("hide")
        self.let_go()
        self.host.command("show")
        _, events = self.gesture(COMPRESSION)
        self.assertIn(f"end:{COMPRESSION}", events, "the gesture outlived its lost release")
        before = self.host.program()
        self.click(centre(STEP_UP))
        self.assertTrue(wait_until(lambda: self.host.program() != before),
                        "the editor took no click after the drag")

    def test_the_open_program_menu_leaves_the_host_running(self):
        self.click(centre(PROGRAM_MENU))
        self.assert_host_runs()
        x_display.press_key("Escape")
        self.assertEqual(self.host.program()[0], 0)


class ProgramMenu(HostAround):
    def test_the_keyboard_chooses_an_entry(self):
        self.click(centre(PROGRAM_MENU))
        # Current, then Default, then the first factory program (the separator is skipped).
        for key in ("Down", "Down", "Down", "Return"):
            x_display.press_key(key)
        self.assertTrue(wait_until(lambda: self.host.program() == (0, "CompressLite1")),
                        self.host.program())

    def test_a_click_outside_dismisses_it_with_no_change_and_frees_the_pointer(self):
        before = self.host.program()
        self.click(centre(PROGRAM_MENU))
        x_display.click(*OUTSIDE)
        self.park_pointer()
        self.assertEqual(self.host.program(), before)
        self.click(centre(STEP_UP))
        self.assertTrue(wait_until(lambda: self.host.program() != before),
                        "the editor took no click after the menu")

    def test_a_menu_open_when_the_host_hides_its_window_lets_go_of_the_input(self):
        before = self.host.program()
        self.click(centre(PROGRAM_MENU))
        self.host.command("hide")
        # The host's idle calls go on while its window is hidden: they find the editor hidden.
        time.sleep(0.5)
        self.host.command("show")
        self.park_pointer()
        x_display.press_key("space")
        self.assertTrue(wait_until(lambda: "space" in self.host_keys()),
                        "the menu of the hidden editor kept the keyboard")
        self.assertEqual(self.host.program(), before)
        self.click(centre(STEP_UP))
        self.assertTrue(wait_until(lambda: self.host.program() != before),
                        "the editor took no click after the menu")

    def test_the_host_closes_the_editor_while_the_menu_is_open(self):
        self.click(centre(PROGRAM_MENU))
        self.host.command("close", timeout_s=HOST_ANSWER_S)
        self.assertEqual(self.host.fields("census")["windows"], "0")
        x_display.press_key("space")
        self.assertTrue(wait_until(lambda: self.host_keys() == ["space"]),
                        "the closed menu kept the keyboard")
        self.host.command("open")
        self.park_pointer()
        self.assert_shows("reopened-after-menu", snapshot("reopened-after-menu"))


class Zoom(SizedEditor):
    """The editor at 150 and 200 %, chosen from the panel's right-click menu."""

    def test_a_chosen_size_resizes_both_windows_is_stored_and_outlives_the_editor(self):
        for percent in (150, 200):
            with self.subTest(percent=percent):
                self.choose_size(percent)
                expected = self.expected_sizes(percent, percent)
                self.assertTrue(wait_until(lambda: self.host.fields("sizes") == expected),
                                self.host.fields("sizes"))
                self.assertEqual(stored_editor_size(), percent)
                self.park_pointer()
                self.assert_shows(f"zoom-{percent}", zoomed_snapshot(f"zoom-{percent}", percent))
        self.host.command("close")
        self.host.command("open")
        self.assertEqual(self.host.fields("sizes"), self.expected_sizes(200, 200))
        self.park_pointer()
        self.assert_shows("zoom-reopened", zoomed_snapshot("zoom-reopened", 200))

    def test_a_knob_drag_of_the_same_editor_distance_travels_as_far_at_every_size(self):
        x, y = centre(KNOB)
        reached = {}
        for percent in SIZES:
            if percent != self.percent:
                self.choose_size(percent)
                wait_until(lambda: self.host.fields("sizes") == self.expected_sizes(percent,
                                                                                    percent))
            self.host.command(f"set {COMPRESSION} 0")
            # 100 editor pixels up, 100, 150 or 200 on the screen.
            self.drag([(x, y - step) for step in range(0, 101, 10)])
            self.gesture(COMPRESSION)
            reached[percent] = self.host.parameter(COMPRESSION)
        self.assertEqual(set(reached.values()), {reached[100]}, reached)
        self.assertGreater(reached[100], 0)

    def popup(self):
        """The shown menu's (x, y, width, height) on the screen."""
        shown = wait_until(lambda: self.host.fields("popup"))
        self.assertTrue(shown, "no menu shows")
        return tuple(int(shown[key]) for key in ("x", "y", "width", "height"))

    def test_the_program_menu_name_field_and_chooser_work_and_scale_at_each_size(self):
        junk = os.path.join(self.directory, "junk.tvp")
        with open(junk, "wb") as written:
            written.write(b"no preset here")
        # The sizes at 100 % of the menu and the message, which draw themselves at the editor's.
        own_sizes = {}
        # Each size chooses another program: choosing the one last chosen changes nothing.
        programs = {100: "CompressLite1", 150: "CompressLite2", 200: "CompressMed1"}
        for row, percent in enumerate(SIZES):
            with self.subTest(percent=percent):
                if percent != self.percent:
                    self.choose_size(percent)
                    self.assertTrue(wait_until(lambda: self.host.fields("sizes") ==
                                               self.expected_sizes(percent, percent)))
                self.click(centre(PROGRAM_MENU))
                x, y, width, height = self.popup()
                own_sizes.setdefault("menu", (width, height))
                self.assertEqual((width, height), to_device(own_sizes["menu"], percent))
                entry = (COMPRESS_LITE_1_ENTRY[0] - MENU_CORNER[0],
                         COMPRESS_LITE_1_ENTRY[1] - MENU_CORNER[1] + 18 * row)
                x_display.click(x + device(entry[0], percent), y + device(entry[1], percent))
                self.assertTrue(wait_until(lambda: self.host.program() == (0, programs[percent])),
                                self.host.program())
                self.click(centre(NAME_FIELD))
                x_display.type_text(f"Wide {percent}")
                x_display.press_key("Return")
                self.assertTrue(wait_until(lambda: self.host.program() == (0, f"Wide {percent}")),
                                self.host.program())
                self.click(centre(SAVE_PRESET))
                self.assertEqual(x_display.window_geometry(CHOOSER_TITLES[SAVE_PRESET])[2:],
                                 to_device(CHOOSER_SIZE, percent))
                path = os.path.join(self.directory, f"wide-{percent}")
                x_display.type_text(path)
                x_display.press_key("Return")
                self.assertTrue(wait_until(lambda: os.path.exists(path + ".tvp")),
                                "nothing was saved")
                self.click(centre(LOAD_PRESET))
                x_display.window_geometry(CHOOSER_TITLES[LOAD_PRESET])
                x_display.type_text(junk)
                x_display.press_key("Return")
                message = x_display.window_geometry("Error...")[2:]
                own_sizes.setdefault("message", message)
                self.assertEqual(message, to_device(own_sizes["message"], percent))
                x_display.press_key("Return")
                self.assertTrue(wait_until(lambda: not x_display.window_shown("Error...")))

    # Every picture drawn to another size reaches the window, not only the back buffer: the load
    # arrow's last image showed only where an Expose of the closing chooser happened to cover it.
    def test_a_button_redrawn_at_150_percent_looks_as_drawn_once(self):
        self.choose_size(150)
        self.assertTrue(wait_until(lambda: self.host.fields("sizes") ==
                                   self.expected_sizes(150, 150)))
        self.click(centre(LOAD_PRESET))
        x_display.window_geometry(CHOOSER_TITLES[LOAD_PRESET])
        x_display.press_key("Escape")
        self.park_pointer()
        self.assert_shows("redrawn-150", zoomed_snapshot("redrawn-150", 150))

    def test_a_host_that_cannot_follow_keeps_a_working_editor_and_the_choice_for_next_time(self):
        # A host that refuses the request, and one that does not know it.
        for steps, (sizing, percent) in enumerate([("refuse", 200), ("unknown", 150)], 1):
            with self.subTest(sizing=sizing):
                self.host.command(f"sizing {sizing}")
                self.choose_size(percent)
                self.percent = 100
                self.assertTrue(wait_until(lambda: stored_editor_size() == percent),
                                "the choice was lost")
                self.assertEqual(self.host.fields("sizes"), self.expected_sizes(100, 100))
                before = self.host.program()
                self.click(centre(STEP_UP))
                self.assertTrue(wait_until(lambda: self.host.program() != before),
                                "the editor took no click after the refusal")
                self.park_pointer()
                self.assert_shows(f"kept-{sizing}", zoomed_snapshot(
                    f"kept-{sizing}", 100, program=steps))
        self.host.command("close")
        self.host.command("open")
        self.assertEqual(self.host.fields("sizes"), self.expected_sizes(150, 150))


class ScreenDensity(unittest.TestCase):
    """With no stored size the editor first opens at the size the X resources' Xft.dpi asks."""

    def host(self):
        directory = tempfile.mkdtemp(prefix="amberlow-host-")
        self.addCleanup(shutil.rmtree, directory, ignore_errors=True)
        host = HostSession(settings.emulator, settings.host, cwd=directory)
        self.addCleanup(host.quit)
        return host

    def test_xft_dpi_chooses_the_first_size(self):
        forget_editor_size()
        # A bare X server drops its resources when its last client leaves: a host that stays
        # connected keeps them for the next one.
        self.host()
        self.addCleanup(subprocess.run, ["xrdb", "-remove"], check=True, timeout=20)
        for dpi, percent in [(96, 100), (144, 150), (192, 200)]:
            with self.subTest(dpi=dpi):
                subprocess.run(["xrdb", "-nocpp", "-merge"], input=f"Xft.dpi: {dpi}\n",
                               text=True, check=True, timeout=20)
                host = self.host()
                host.command("open")
                size = "%dx%d" % to_device(EDITOR_SIZE, percent)
                self.assertEqual(host.fields("sizes"), {"host": size, "editor": size})
                host.quit()
                self.assertIsNone(stored_editor_size(), "a size nobody chose was stored")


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
            x_display.close_window("Tav Amberlow")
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


    def test_the_window_follows_a_size_chosen_on_the_panel(self):
        forget_editor_size()
        self.addCleanup(forget_editor_size)
        editing = subprocess.Popen([settings.snapshot, "edit"], stdout=subprocess.DEVNULL)
        try:
            x, y, width, height = x_display.window_geometry("Tav Amberlow")
            self.assertEqual((width, height), EDITOR_SIZE)
            corner = (x + RESTING_POINT[0], y + RESTING_POINT[1])
            self.assertTrue(x_display.open_menu(*corner, button=3), "the size menu never showed")
            x_display.click(*size_entry(corner, 150, 100))
            self.assertTrue(wait_until(lambda: x_display.window_geometry("Tav Amberlow")[2:] ==
                                       to_device(EDITOR_SIZE, 150)),
                            x_display.window_geometry("Tav Amberlow"))
            x_display.close_window("Tav Amberlow")
            self.assertEqual(editing.wait(timeout=60), 0)
        finally:
            if editing.poll() is None:
                editing.kill()
                editing.wait()


class Resources(SizedEditor):
    def assert_cycles_leak_nothing(self, cycles, percent):
        if settings.sanitized:
            cycles = SANITIZED_LEAK_CYCLES
        opened = self.host.fields("census")
        self.host.command("cycle 20")
        before = self.host.fields("census")
        self.assertGreater(int(opened["windows"]), int(before["windows"]),
                           "the census counts the open editor's window")
        self.host.command(f"cycle {cycles}", timeout_s=240)
        after = self.host.fields("census")
        print(f"\n{cycles} open/close cycles at {percent} %: open {opened}, closed before "
              f"{before}, after {after}", file=sys.stderr)
        for kind in ("windows", "xres", "fds"):
            self.assertEqual(after[kind], before[kind], kind)
        if not settings.sanitized:
            self.assertLess(int(after["rss_kb"]) - int(before["rss_kb"]), RESIDENT_SLACK_KB)

    def test_opening_and_closing_many_times_leaks_no_x_resource_nor_memory(self):
        self.assert_cycles_leak_nothing(LEAK_CYCLES, 100)
        self.host.command("open")
        self.park_pointer()
        self.assert_shows("reopened", snapshot("reopened"))

    def test_opening_and_closing_at_200_percent_leaks_nothing_either(self):
        self.choose_size(200)
        self.assertTrue(wait_until(lambda: self.host.fields("sizes") ==
                                   self.expected_sizes(200, 200)))
        self.assert_cycles_leak_nothing(ZOOMED_LEAK_CYCLES, 200)
        self.host.command("open")
        self.assertEqual(self.host.fields("sizes"), self.expected_sizes(200, 200))


class ClosingWithTheNameFieldOpen(EditorInAWindow):
    """The host closes the editor while a name is being typed: the name goes to the program."""

    def type_a_name_and_close(self, close_command):
        self.click(centre(NAME_FIELD))
        x_display.type_text("Half typed")
        # The editor reads the keys when the host next idles it.
        time.sleep(0.3)
        self.host.command(close_command)
        self.assertEqual(self.host.program(), (0, "Half typed"))
        self.host.command("open")
        self.park_pointer()
        self.assertEqual(self.host.program(), (0, "Half typed"), "the host is still up")

    def test_the_host_closes_the_editor(self):
        self.type_a_name_and_close("close")

    def test_the_host_destroys_its_window_before_closing_the_editor(self):
        self.type_a_name_and_close("destroy-window")


if __name__ == "__main__":
    # The plug-in keeps its memory slots and preferences under XDG_CONFIG_HOME (else under HOME,
    # without which it keeps none): a fresh folder for the run leaves the user's own untouched and
    # lets nothing stored by an earlier run show.
    with tempfile.TemporaryDirectory() as config:
        os.environ["XDG_CONFIG_HOME"] = config
        run(__doc__)
