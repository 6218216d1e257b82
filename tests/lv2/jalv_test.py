"""The LV2 editor in a real LV2 host: jalv.gtk3 (Debian's jalv) on a JACK server of its own with
the dummy driver, under a private virtual display, worked with real X input: the editor's
controls, its program menu and sizes, and a bundle preset chosen from jalv's own menu.

jalv embeds the plug-in's X11 UI in its window below its menu bar. What jalv holds on the control
ports is read back the way its user would: through its Presets menu, which saves the ports'
values (and the plug-in's state) as a preset file under HOME. Pictures of the editor inside jalv's
window are held against the headless snapshot of the same state (`amberlow snapshot`).

    jalv_test.py --bundles build/native/lv2 --snapshot amberlow --output DIR
"""

import argparse
import base64
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "editor_host"))

import x_display  # noqa: E402
from jack_server import JackServer  # noqa: E402
from editor_cases import (  # noqa: E402
    EDITOR_SIZE,
    METER,
    NAME_TEXT,
    PROGRAM_MENU,
    RESTING_POINT,
    centre,
    device_area,
    device_size,
    to_device,
    wait_until,
)
from pictures import Picture, differences  # noqa: E402

PLUGIN_URI = "https://tav-soundlabs.de/lv2/amberlow"
# jalv names its window after the plug-in, and adds the name of a preset once one is saved.
WINDOW_TITLE = "Tav Amberlow"
COMPRESSION_KNOB = (143, 143, 257, 257)
# The editor's program menu opens below its arrow; its entries are 18 pixels high, after
# "Current", a separator of 8 and "Default".
MENU_CORNER = (254, 299)
COMPRESS_LITE_1_ENTRY = (MENU_CORNER[0] + 40, MENU_CORNER[1] + 1 + 2 * 18 + 8 + 9)
COMPRESS_LITE_1 = 2
# jalv's menu bar and its Presets menu, in its window's coordinates (GTK 3's own theme), and the
# Save button of its "Save Preset" dialog, from the dialog's bottom-right corner.
PRESETS_MENU = (70, 12)
SAVE_PRESET_ITEM = (110, 37)
# The first of the bundle's presets in that menu, below "Delete Current Preset..." and a separator.
FIRST_PRESET_ITEM = (110, 88)
SAVE_BUTTON_FROM_CORNER = (50, 24)
SAVE_DIALOG = "Save Preset"
# A host asked to quit, or a server to start, answers within this.
PROCESS_TIMEOUT_S = 20.0
# The dummy driver's input is silence, and the engine's noise floor moves the needle a pixel or
# so: the meter is compared on average, as text is.
TOLERATED_AREAS = (NAME_TEXT, METER)

settings = argparse.Namespace()


def port_values(preset_file):
    """The port values a preset file of jalv's holds, by symbol."""
    with open(preset_file, encoding="utf-8") as text:
        found = re.findall(r'lv2:symbol "(\w+)"\s*;\s*pset:value ([-+0-9.eE]+)', text.read())
    return {symbol: float(value) for symbol, value in found}


def factory_port_values(number):
    """The port values of factory preset number as the bundle describes it."""
    path = os.path.join(settings.bundles, "TavAmberlow.lv2", "presets.ttl")
    with open(path, encoding="utf-8") as text:
        described = text.read().split(f"<{PLUGIN_URI}#preset-{number:02d}>")[1].split(" .\n")[0]
    return {symbol: float(value) for symbol, value in
            re.findall(r'lv2:symbol "(\w+)"\s*;\s*pset:value ([-+0-9.eE]+)', described)}


def working_program_name(saved):
    """The working program's name in a state jalv saved: the first record of the bank (a 5-byte
    header, then records of a 24-byte name and 12 floats)."""
    bank = base64.b64decode(re.search(r'#bank> """(.*?)"""', saved, re.S).group(1))
    return bank[5:5 + 24].split(b"\0")[0].decode("cp1252")


def name_distance(shown, expected):
    """How far apart two pictures of the editor are in the program name's text."""
    left, top, right, bottom = NAME_TEXT
    return sum(abs(a - b) for y in range(top, bottom) for x in range(left, right)
               for a, b in zip(shown.pixel(x, y), expected.pixel(x, y)))


def device_point(point, zoom):
    return tuple(to_device(c, zoom) for c in point)


def snapshot(name, arguments):
    path = os.path.join(settings.output, f"{name}-expected.png")
    subprocess.run([settings.snapshot, "snapshot", path, *arguments], check=True, timeout=60,
                   stdout=subprocess.DEVNULL)
    return Picture.load(path)


def editor_origin(toplevel_x, toplevel_y, size=EDITOR_SIZE):
    """The screen position of the deepest window of the editor's size: the editor's own."""
    tree = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True,
                          check=True, timeout=20).stdout
    size = "%dx%d" % size
    found = re.findall(rf"\s{size}[+-]\d+[+-]\d+\s+\+(-?\d+)\+(-?\d+)", tree)
    inside = [(int(x), int(y)) for x, y in found
              if int(x) >= toplevel_x and int(y) >= toplevel_y]
    return inside[-1] if inside else None


class JalvSession(unittest.TestCase):
    """One jalv.gtk3 per test, with the plug-in's editor open in its window."""

    # Control values jalv sets before the UI opens (symbol=value).
    controls = ()

    @classmethod
    def setUpClass(cls):
        cls.jack = JackServer()
        cls.addClassCleanup(cls.jack.stop)

    def setUp(self):
        self.home = tempfile.mkdtemp(prefix="amberlow-jalv-")
        self.addCleanup(shutil.rmtree, self.home, ignore_errors=True)
        environment = dict(
            self.jack.environment(), LV2_PATH=settings.bundles, HOME=self.home,
            XDG_CONFIG_HOME=os.path.join(self.home, "config"), NO_AT_BRIDGE="1",
            GSETTINGS_BACKEND="memory")
        arguments = ["jalv.gtk3", "--jack-name", "amberlow"]
        for control in self.controls:
            arguments += ["-c", control]
        self.errors = open(os.path.join(self.home, "jalv.err"), "w+", encoding="utf-8")
        self.addCleanup(self.errors.close)
        self.jalv = subprocess.Popen([*arguments, PLUGIN_URI], env=environment, cwd=self.home,
                                     stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                     stderr=self.errors)
        self.addCleanup(self.end_jalv)
        self.x, self.y, _, _ = x_display.window_geometry(WINDOW_TITLE)
        self.editor = wait_until(lambda: editor_origin(self.x, self.y))
        self.assertTrue(self.editor, "no editor window inside jalv's window")

    def end_jalv(self):
        if self.jalv.poll() is None:
            self.jalv.kill()
            self.jalv.wait()

    def at(self, point):
        return self.editor[0] + point[0], self.editor[1] + point[1]

    def park_pointer(self):
        x_display.move_away(*self.at(RESTING_POINT))

    def assert_shows(self, name, expected, zoom=100):
        found = []
        path = os.path.join(settings.output, f"{name}-window.png")
        tolerated = [device_area(area, zoom) for area in TOLERATED_AREAS]

        def matches():
            shown = x_display.screenshot(*self.editor, *device_size(zoom), path)
            found[:] = differences(shown, expected, tolerated)
            return not found

        self.assertTrue(wait_until(matches), f"{name}: {len(found)} differences, first "
                        f"{found[:5]}; pictures in {settings.output}")
        subprocess.run(["import", "-window", "root", os.path.join(settings.output,
                        f"{name}-screen.png")], check=True, timeout=20)

    def open_presets_menu(self):
        self.assertTrue(x_display.open_menu(self.x + PRESETS_MENU[0], self.y + PRESETS_MENU[1]),
                        "jalv's menu never showed")

    def saved_ports(self, name):
        """What jalv holds on the control ports, saved through its Presets menu as name."""
        self.open_presets_menu()
        x_display.click(self.x + SAVE_PRESET_ITEM[0], self.y + SAVE_PRESET_ITEM[1])
        x_display.window_geometry(SAVE_DIALOG)
        subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name",
                        f"^{SAVE_DIALOG}$", "windowfocus", "--sync"], check=True, timeout=20)
        x_display.type_text(name)
        path = os.path.join(self.home, f"Tav_Amberlow_{name}.preset.lv2", f"{name}.ttl")

        def saved():
            # The dialog takes its full size a moment after it shows: the button is found anew.
            if x_display.window_shown(SAVE_DIALOG):
                x, y, width, height = x_display.window_geometry(SAVE_DIALOG)
                x_display.click(x + width - SAVE_BUTTON_FROM_CORNER[0],
                                y + height - SAVE_BUTTON_FROM_CORNER[1])
            # jalv writes the preset's manifest last.
            return os.path.exists(os.path.join(os.path.dirname(path), "manifest.ttl"))

        self.assertTrue(wait_until(saved), "jalv saved no preset")
        with open(path, encoding="utf-8") as text:
            return port_values(path), text.read()

    def quit_jalv(self):
        """Ctrl+Q in jalv's window, as its File menu offers; answers jalv's exit status, or how it
        ended if it ended before."""
        if self.jalv.poll() is not None:
            return self.jalv.returncode
        window = subprocess.run(["xdotool", "search", "--name", f"^{WINDOW_TITLE}"],
                                capture_output=True, text=True, check=True,
                                timeout=20).stdout.split()[0]
        subprocess.run(["xdotool", "windowfocus", "--sync", window, "key", "ctrl+q"], check=True,
                       timeout=20)
        return self.jalv.wait(timeout=PROCESS_TIMEOUT_S)

    def assert_quits_cleanly(self):
        status = self.quit_jalv()
        self.errors.seek(0)
        errors = self.errors.read()
        self.assertEqual(status, 0, errors)
        for fault in ("AddressSanitizer", "runtime error", "Segmentation", "X Window System error",
                      "CRITICAL"):
            self.assertNotIn(fault, errors)


class EditorInJalv(JalvSession):
    controls = ("time=2.5",)

    def test_the_editor_shows_the_hosts_values_inside_jalvs_window(self):
        self.park_pointer()
        self.assert_shows("jalv-opened", snapshot("jalv-opened", ["--set", "Time=2.5"]))
        self.assert_quits_cleanly()

    def test_a_dragged_knob_changes_the_port_jalv_holds(self):
        before, _ = self.saved_ports("before")
        x, y = centre(COMPRESSION_KNOB)
        x_display.drag([self.at((x, y - step)) for step in range(0, 41, 5)])
        after, _ = self.saved_ports("dragged")
        self.assertGreater(after["compression"], before["compression"])
        # The knob sends the steps its film strip shows: 40 over the scale of 10.
        self.assertEqual(after["compression"] * 4, round(after["compression"] * 4))
        self.assertEqual({k: v for k, v in after.items() if k != "compression"},
                         {k: v for k, v in before.items() if k != "compression"})
        self.park_pointer()
        self.assert_shows("jalv-dragged", snapshot(
            "jalv-dragged", ["--set", "Time=2.5", "--set", f"Compression={after['compression']}"]))
        self.assert_quits_cleanly()

    def test_a_program_chosen_in_the_editor_sets_every_port_and_the_state(self):
        x_display.click(*self.at(centre(PROGRAM_MENU)))
        x_display.click(*self.at(COMPRESS_LITE_1_ENTRY))
        self.park_pointer()
        self.assert_shows("jalv-chosen", snapshot("jalv-chosen",
                                                  ["--program", str(COMPRESS_LITE_1)]))
        ports, saved = self.saved_ports("chosen")
        # The host's bypass is no part of a program: it stays on.
        self.assertEqual(ports, {**factory_port_values(COMPRESS_LITE_1), "enabled": 1.0})
        self.assertRegex(saved, rf'#currentProgram> "{COMPRESS_LITE_1}"')
        self.assert_quits_cleanly()

    def test_a_size_chosen_on_the_panel_resizes_jalvs_window(self):
        corner = self.at(RESTING_POINT)
        x_display.click(*corner, button=3)
        # The panel's menu offers 100, 150 and 200 %, one entry of 18 pixels each.
        x_display.click(corner[0] + 31, corner[1] + 1 + 18 + 9)
        zoomed = device_size(150)
        self.assertTrue(wait_until(lambda: x_display.window_geometry(WINDOW_TITLE)[2] ==
                                   zoomed[0]), "jalv's window kept its size")
        self.editor = wait_until(lambda: editor_origin(self.x, self.y, zoomed))
        self.assertTrue(self.editor, "no editor of 150 % inside jalv's window")
        x_display.move_away(*self.at(device_point(RESTING_POINT, 150)))
        self.assert_shows("jalv-zoomed", snapshot("jalv-zoomed", ["--set", "Time=2.5",
                                                                  "--zoom", "150"]), 150)
        self.assert_quits_cleanly()

    def test_jalv_quits_cleanly_during_a_knob_drag(self):
        x, y = centre(COMPRESSION_KNOB)
        subprocess.run(["xdotool", "mousemove", *map(str, self.at((x, y))), "sleep", "0.05",
                        "mousedown", "1", "sleep", "0.05", "mousemove",
                        *map(str, self.at((x, y - 20)))], check=True, timeout=20)
        try:
            self.assert_quits_cleanly()
        finally:
            subprocess.run(["xdotool", "mouseup", "1"], check=True, timeout=20)


class PresetsInJalv(JalvSession):
    def test_a_preset_chosen_in_jalvs_menu_shows_its_name(self):
        self.open_presets_menu()
        # jalv lists the presets in no fixed order: the first is chosen, and jalv's title names it.
        x_display.click(self.x + FIRST_PRESET_ITEM[0], self.y + FIRST_PRESET_ITEM[1])

        def chosen():
            title = subprocess.run(["xdotool", "search", "--name", f"^{WINDOW_TITLE} - ",
                                    "getwindowname"], capture_output=True, text=True,
                                   timeout=20).stdout.strip()
            return title.split(" - ", 1)[1] if title else None

        name = wait_until(chosen)
        self.assertTrue(name, "jalv applied no preset")
        self.park_pointer()
        expected = snapshot("jalv-preset", ["--program", name])
        self.assert_shows("jalv-preset", expected)
        # Text is compared on average above, which a name of about the same length passes: the
        # field must show the preset's name rather than the working program's.
        shown = Picture.load(os.path.join(settings.output, "jalv-preset-window.png"))
        self.assertLess(name_distance(shown, expected),
                        name_distance(shown, snapshot("jalv-working", [])))
        _, saved = self.saved_ports("preset")
        self.assertEqual(working_program_name(saved), name)
        self.assert_quits_cleanly()


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--bundles", required=True, help="the folder holding TavAmberlow.lv2")
    parser.add_argument("--snapshot", required=True, help="the amberlow command-line host")
    parser.add_argument("--output", required=True, help="where the pictures go")
    arguments, rest = parser.parse_known_args()
    vars(settings).update(vars(arguments))
    if not os.environ.get("DISPLAY"):
        sys.exit("no DISPLAY: run under a virtual display (tests/x11_host/run_under_xvfb.sh)")
    os.makedirs(settings.output, exist_ok=True)
    # A test that fails leaves no jalv behind to hold the display.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)
