"""`amberlow live` on a JACK server of the test's own with the dummy driver (no sound card): a
tone played through it by the project's test client comes back exactly as `amberlow render` makes
it of the same signal, at the server's buffer sizes and across a change of size while it runs;
its editor, on a private virtual display, changes the live output when a knob is dragged; the
server going away, or never having run, ends it with a message.

    live_test.py --amberlow PATH --client PATH [--plugin PATH]

Exits 77 (skipped), saying why, where no JACK server can run.
"""

import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "editor_host"))

import x_display  # noqa: E402
from editor_cases import centre, wait_until  # noqa: E402
from jack_server import JackServer  # noqa: E402

CLIENT = "amberlow-live-test"
WINDOW_TITLE = "Tav Amberlow"
# A program that compresses the tone's loud sections audibly, through the valve.
SETTINGS = ["--program", "Glue Things Together"]
OUTPUT_KNOB = (258, 143, 372, 257)
PROCESS_TIMEOUT_S = 60.0


class LiveCase(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="amberlow-live-")
        self.addCleanup(shutil.rmtree, self.folder, ignore_errors=True)
        self.base = dict(os.environ, HOME=self.folder,
                         XDG_CONFIG_HOME=os.path.join(self.folder, "config"))

    def server(self, period):
        jack = JackServer(period=period, in_step=True)
        self.addCleanup(jack.stop)
        return jack

    def start_live(self, jack, *arguments, gui=False):
        command = [settings.amberlow, "live", "--name", CLIENT, "--quiet", *arguments]
        if settings.plugin:
            command += ["--plugin", settings.plugin]
        if not gui:
            command.append("--no-gui")
        live = subprocess.Popen(command, env=jack.environment(self.base), stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, text=True)
        self.addCleanup(lambda: live.poll() is None and live.kill())
        ports = wait_until(lambda: CLIENT + ":out_2" in self.ports(jack), PROCESS_TIMEOUT_S)
        self.assertTrue(ports, "amberlow live never showed its ports")
        return live

    def ports(self, jack):
        return subprocess.run(["jack_lsp"], env=jack.environment(self.base), capture_output=True,
                              text=True, timeout=PROCESS_TIMEOUT_S).stdout

    def stop_live(self, live):
        """Ends it as Ctrl+C does; answers the server's frame time at the first frame it
        processed."""
        live.send_signal(signal.SIGINT)
        _, errors = live.communicate(timeout=PROCESS_TIMEOUT_S)
        self.assertEqual(live.returncode, 0, errors)
        found = re.search(r"from the server's frame (\d+)", errors)
        self.assertTrue(found, errors)
        return int(found.group(1))

    def play(self, jack, *arguments):
        """Plays the tone through it; answers what the test client reported."""
        result = subprocess.run([settings.client, "play", CLIENT, self.folder, *arguments],
                                env=jack.environment(self.base), capture_output=True, text=True,
                                timeout=PROCESS_TIMEOUT_S)
        self.assertEqual(result.returncode, 0, result.stderr)
        return result.stdout

    def assert_rendered_alike(self, report, live_start, block):
        """The recording equals the render of what the plug-in heard since it started: silence
        until the tone came, then the tone."""
        played_from = int(re.search(r"played from frame time (\d+)", report).group(1))
        silence = (played_from - live_start) % 2**32
        path = lambda name: os.path.join(self.folder, name + ".wav")  # noqa: E731
        subprocess.run([settings.client, "pad", path("played"), path("heard"), str(silence)],
                       check=True, timeout=PROCESS_TIMEOUT_S)
        command = [settings.amberlow, "render", path("heard"), path("rendered"),
                   "--block", str(block), *SETTINGS]
        if settings.plugin:
            command += ["--plugin", settings.plugin]
        subprocess.run(command, env=self.base, check=True, stdout=subprocess.DEVNULL,
                       timeout=PROCESS_TIMEOUT_S)
        result = subprocess.run([settings.client, "compare", path("recorded"), path("rendered"),
                                 str(silence)],
                                capture_output=True, text=True, timeout=PROCESS_TIMEOUT_S)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def level(self, start_s, end_s):
        result = subprocess.run([settings.client, "level", os.path.join(self.folder,
                                 "recorded.wav"), str(start_s), str(end_s)],
                                capture_output=True, text=True, check=True,
                                timeout=PROCESS_TIMEOUT_S)
        return float(result.stdout)


class LiveOutput(LiveCase):
    def test_the_live_output_is_the_render_of_the_same_signal(self):
        for period in (64, 1024):
            with self.subTest(buffer=period):
                jack = self.server(period)
                live = self.start_live(jack, *SETTINGS)
                report = self.play(jack)
                self.assert_rendered_alike(report, self.stop_live(live), period)
                jack.stop()

    def test_a_buffer_size_change_while_running_changes_nothing_in_the_output(self):
        # The plug-in was prepared for any server's buffer: it goes on as if nothing happened,
        # rather than being restarted (which would jump its gain mid-tone).
        jack = self.server(64)
        live = self.start_live(jack, *SETTINGS)
        report = self.play(jack, "--resize-at", "1.0", "--resize-to", "1024")
        self.assertIn("resized at frame", report)
        self.assert_rendered_alike(report, self.stop_live(live), 64)


class LiveEnds(LiveCase):
    def test_the_server_going_away_ends_it_with_a_message(self):
        jack = self.server(256)
        live = self.start_live(jack)
        jack.kill()
        _, errors = live.communicate(timeout=PROCESS_TIMEOUT_S)
        self.assertNotEqual(live.returncode, 0)
        self.assertGreater(live.returncode, 0, "ended by a signal: " + errors)
        self.assertIn("the JACK server went away", errors)

    def test_without_a_server_it_says_so(self):
        environment = dict(self.base, JACK_DEFAULT_SERVER=f"amberlow-none-{os.getpid()}")
        result = subprocess.run([settings.amberlow, "live", "--no-gui"], env=environment,
                                capture_output=True, text=True, timeout=PROCESS_TIMEOUT_S)
        self.assertEqual(result.returncode, 1)
        self.assertIn("no JACK server is running", result.stderr)


class LiveEditor(LiveCase):
    def test_a_knob_dragged_in_the_editor_changes_the_live_output(self):
        jack = self.server(256)
        saved = os.path.join(self.folder, "ended.tvp")
        live = self.start_live(jack, *SETTINGS, "--save", saved, gui=True)
        x, y, _, _ = x_display.window_geometry(WINDOW_TITLE)
        player = subprocess.Popen([settings.client, "play", CLIENT, self.folder, "--steady"],
                                  env=jack.environment(self.base), stdout=subprocess.PIPE,
                                  stderr=subprocess.PIPE, text=True)
        self.addCleanup(lambda: player.poll() is None and player.kill())
        self.assertEqual(player.stdout.readline(), "playing\n")
        # The drag comes after the level before it is measured (0.5 s to 2.5 s into the tone).
        time.sleep(3.0)
        knob_x, knob_y = centre(OUTPUT_KNOB)
        x_display.drag([(x + knob_x, y + knob_y - step) for step in range(0, 101, 5)])
        _, errors = player.communicate(timeout=PROCESS_TIMEOUT_S)
        self.assertEqual(player.returncode, 0, errors)
        before, after = self.level(0.5, 2.5), self.level(6.0, 7.5)
        self.assertGreater(after - before, 3.0, "the Output knob raised the level")

        # Closing the window ends it; the settings it ended with are kept for the next start.
        x_display.close_window(WINDOW_TITLE)
        _, errors = live.communicate(timeout=PROCESS_TIMEOUT_S)
        self.assertEqual(live.returncode, 0, errors)
        again = os.path.join(self.folder, "again.tvp")
        self.stop_live(self.start_live(jack, "--save", again))
        with open(saved, "rb") as first, open(again, "rb") as second:
            self.assertEqual(first.read(), second.read())


def main():
    global settings
    parser = argparse.ArgumentParser()
    parser.add_argument("--amberlow", required=True)
    parser.add_argument("--client", required=True)
    parser.add_argument("--plugin")
    settings, rest = parser.parse_known_args()
    if not shutil.which("jackd"):
        print("skipped: no JACK server here (jackd is not installed)")
        sys.exit(77)
    try:
        JackServer().stop()
    except (OSError, subprocess.SubprocessError) as error:
        print(f"skipped: a JACK server cannot run here ({error})")
        sys.exit(77)
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == "__main__":
    main()
