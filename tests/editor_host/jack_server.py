"""A JACK server of a test's own, with the dummy driver (no sound card), by a name no other run
uses; clients find it through JACK_DEFAULT_SERVER (`environment()`)."""

import itertools
import os
import subprocess

START_TIMEOUT_S = 20.0
_numbers = itertools.count()


class JackServer:
    def __init__(self, period=512, rate=48000, in_step=False, name=None):
        """in_step: every client runs every cycle in order, however late, as a loaded machine
        needs for a recording to hold every frame (synchronous mode, a long client timeout)."""
        self.name = name or f"amberlow-test-{os.getpid()}-{next(_numbers)}"
        in_step_options = ["-S", "-t", "5000"] if in_step else []
        self.process = subprocess.Popen(
            ["jackd", *in_step_options, "--no-realtime", "-n", self.name, "-d", "dummy",
             "-r", str(rate), "-p", str(period)],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            env=dict(os.environ, JACK_NO_AUDIO_RESERVATION="1"))
        try:
            subprocess.run(["jack_wait", "-s", self.name, "-w", "-t", str(int(START_TIMEOUT_S))],
                           check=True, timeout=START_TIMEOUT_S + 5, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
        except BaseException:
            # A server that never answered is not left running after the test.
            self.stop()
            raise

    def environment(self, base=None):
        return dict(base if base is not None else os.environ, JACK_DEFAULT_SERVER=self.name,
                    JACK_NO_AUDIO_RESERVATION="1")

    def kill(self):
        """Ends the server abruptly, as a crash does. A killed server leaves its entry in JACK's
        registry of servers, which holds only eight and is shared by every run on the machine; a
        server of the same name started and stopped in turn takes the entry back."""
        self.process.kill()
        self.process.wait(timeout=START_TIMEOUT_S)
        JackServer(name=self.name).stop()

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
        self.process.wait(timeout=START_TIMEOUT_S)
