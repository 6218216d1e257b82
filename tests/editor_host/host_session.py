"""A test host (editor_host.exe under Wine, or the X11 host natively), worked through its command
lines."""

import os
import select
import subprocess
import time


class HostError(Exception):
    """The host answered "error ..." or did not answer in time."""


class HostSession:
    def __init__(self, emulator, executable, start_timeout_s=60.0, cwd=None, arguments=()):
        """Starts the host with arguments in cwd (by default its own directory)."""
        executable = os.path.abspath(executable)
        self.process = subprocess.Popen(
            ([emulator, executable] if emulator else [executable]) + list(arguments),
            cwd=cwd or os.path.dirname(executable),
            stdin=subprocess.PIPE,
            stdout=subprocess.PIPE,
            text=True,
            bufsize=1,
        )
        try:
            first = self._read_line(start_timeout_s)
            if first != "ready":
                raise HostError(f"the host did not start: {first!r}")
        except HostError:
            self._end()
            raise

    def command(self, line, timeout_s=30.0):
        """Sends one command; answers the words after "ok"."""
        return self._answer(line, timeout_s).split()

    def _answer(self, line, timeout_s):
        """Sends one command; answers the text after "ok "."""
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()
        answer = self._read_line(timeout_s)
        if answer != "ok" and not answer.startswith("ok "):
            raise HostError(f"{line!r} answered {answer!r}")
        return answer[3:]

    def fields(self, line, timeout_s=30.0):
        """Sends one command whose answer is key=value words; answers them as a dictionary."""
        return dict(word.split("=", 1) for word in self.command(line, timeout_s))

    def parameter(self, index):
        return float(self.command(f"get {index}")[0])

    def program(self):
        """The current program's index and name."""
        index, _, name = self._answer("program", 30.0).partition(" ")
        return int(index), name

    def quit(self, timeout_s=30.0):
        if self.process.poll() is None:
            try:
                self.command("quit")
                self.process.wait(timeout_s)
            except (HostError, OSError, subprocess.TimeoutExpired):
                pass
        self._end()

    def _end(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.process.stdin.close()
        self.process.stdout.close()

    def _read_line(self, timeout_s):
        deadline = time.monotonic() + timeout_s
        while True:
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                raise HostError(f"no answer within {timeout_s} s")
            ready, _, _ = select.select([self.process.stdout], [], [], remaining)
            if ready:
                line = self.process.stdout.readline()
                if not line:
                    raise HostError(f"the host ended (status {self.process.poll()})")
                return line.strip()
