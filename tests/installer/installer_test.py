"""The Windows installer under Wine, silent as deployment scripts run it: where it puts the plug-in,
its entry among the installed programs, an upgrade, and the uninstaller. run.sh gives it a Wine
prefix and a display of its own.

    installer_test.py --emulator WINE --setup SETUP.EXE --dll TavAmberlow.dll --version VERSION
        --host editor_host.exe
"""

import argparse
import filecmp
import os
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "editor_host"))
from host_session import HostSession  # noqa: E402

settings = argparse.Namespace()

UNINSTALL = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall"
PER_USER_UNINSTALL = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall"
ENTRY = UNINSTALL + r"\TavAmberlow"
VST_FOLDER_VALUE = r"HKLM\SOFTWARE\VST"
MEMORY_SLOT = r"HKLM\SOFTWARE\Tav-soundlabs\TAVAM1\MemoA"
DISPLAY_NAME = "Tav Amberlow - opto compressor (VST 2, 64-bit)"
COMMON_VST2 = r"C:\Program Files\Common Files\VST2"
UNINSTALL_TIMEOUT_S = 60.0
INSTALLED = ("TavAmberlow.dll", "TavAmberlow-Factory.tvb", "TavAmberlow-README.txt")


def wine(*arguments):
    """Runs a Windows program in the prefix until it ends."""
    return subprocess.run([settings.emulator, *arguments], capture_output=True, text=True,
                          timeout=120)


def reg(*arguments):
    return wine("reg", *arguments)


def values(key):
    """The values of a registry key as {name: data}, or None when there is no such key."""
    result = reg("query", key)
    if result.returncode != 0:
        return None
    found = {}
    for line in result.stdout.splitlines():
        parts = line.strip().split(None, 2)
        if len(parts) >= 2 and parts[1].startswith("REG_"):
            found[parts[0]] = parts[2] if len(parts) == 3 else ""
    return found


def entries():
    """How many entries among the installed programs, the machine's and the user's, are ours."""
    count = 0
    for root in (UNINSTALL, PER_USER_UNINSTALL):
        listing = reg("query", root, "/s").stdout
        count += sum(line.split(None, 2)[-1] == DISPLAY_NAME
                     for line in listing.splitlines() if line.strip().startswith("DisplayName"))
    return count


def unix_path(windows_path):
    """Where a path on the prefix's drive C is on this system."""
    drive, _, rest = windows_path.partition(":")
    assert drive.upper() == "C", windows_path
    return os.path.join(os.environ["WINEPREFIX"], "drive_c", *rest.strip("\\").split("\\"))


def install(*arguments):
    result = wine(settings.setup, "/S", *arguments)
    if result.returncode != 0:
        raise AssertionError(f"the installer failed ({result.returncode}): {result.stderr}")


def uninstall():
    """Runs the uninstaller the entry names, silently, as a deployment script would, and waits
    for its end: it hands over to a copy of itself and returns at once, and the copy removes the
    uninstaller's own folder last."""
    quiet = values(ENTRY)["QuietUninstallString"]
    program, _, switches = quiet.partition('" ')
    program = program.strip('"')
    result = wine(program, *switches.split())
    if result.returncode != 0:
        raise AssertionError(f"the uninstaller failed ({result.returncode}): {result.stderr}")
    folder = unix_path(program.rpartition("\\")[0])
    deadline = time.monotonic() + UNINSTALL_TIMEOUT_S
    while os.path.exists(folder):
        if time.monotonic() > deadline:
            raise AssertionError(f"the uninstaller left {folder}")
        time.sleep(0.2)


class Installer(unittest.TestCase):
    def tearDown(self):
        if values(ENTRY) is not None:
            uninstall()
        reg("delete", VST_FOLDER_VALUE, "/f")

    def assertInstalledIn(self, folder):
        where = unix_path(folder)
        for name in INSTALLED:
            self.assertTrue(os.path.isfile(os.path.join(where, name)), f"no {name} in {folder}")
        self.assertTrue(filecmp.cmp(os.path.join(where, "TavAmberlow.dll"), settings.dll,
                                    shallow=False), "the installed DLL is not the built one")
        self.assertEqual(values(ENTRY)["InstallLocation"], folder)

    def test_the_folder_is_the_one_asked_for_else_the_registrys_else_common_files(self):
        # A folder after /D= has no spaces here: Wine quotes an argument with spaces, and the
        # installer, as every NSIS installer, takes the rest of its command line unquoted.
        cases = (
            # (VSTPluginsPath, installer arguments, where the plug-in goes)
            (None, (), COMMON_VST2),
            (r"C:\Audio\VST Plugins", (), r"C:\Audio\VST Plugins"),
            (r"C:\Audio\VST Plugins", (r"/D=C:\Studio\Chosen",), r"C:\Studio\Chosen"),
        )
        for named, arguments, folder in cases:
            with self.subTest(named=named, arguments=arguments):
                if named:
                    reg("add", VST_FOLDER_VALUE, "/v", "VSTPluginsPath", "/d", named, "/f")
                install(*arguments)
                self.assertInstalledIn(folder)
                uninstall()
                reg("delete", VST_FOLDER_VALUE, "/f")
                if folder != COMMON_VST2:
                    self.assertFalse(os.path.exists(os.path.join(unix_path(COMMON_VST2),
                                                                 "TavAmberlow.dll")))

    def test_installed_loaded_upgraded_and_uninstalled_leaving_the_users_own(self):
        install()
        self.assertInstalledIn(COMMON_VST2)
        entry = values(ENTRY)
        self.assertEqual(entry["DisplayName"], DISPLAY_NAME)
        self.assertEqual(entry["DisplayVersion"], settings.version)
        self.assertEqual(entry["Publisher"], "Tav Soundlabs")
        uninstaller = entry["UninstallString"].strip('"')
        self.assertTrue(os.path.isfile(unix_path(uninstaller)))

        dll = COMMON_VST2 + r"\TavAmberlow.dll"
        host = HostSession(settings.emulator, settings.host, arguments=["--plugin", dll])
        try:
            self.assertTrue(host.fields("open")["title"], "the editor opened without a title")
        finally:
            host.quit()

        folder = unix_path(COMMON_VST2)
        preset = os.path.join(folder, "My Vocal.tvp")
        with open(preset, "wb") as saved:
            saved.write(b"MAVT!")
        reg("add", MEMORY_SLOT, "/v", "Name", "/d", "Kept", "/f")
        self.addCleanup(reg, "delete", r"HKLM\SOFTWARE\Tav-soundlabs", "/f")

        install()
        self.assertEqual(entries(), 1)
        self.assertInstalledIn(COMMON_VST2)

        uninstall()
        for name in INSTALLED:
            self.assertFalse(os.path.exists(os.path.join(folder, name)), f"{name} is left")
        self.assertFalse(os.path.exists(unix_path(uninstaller)), "the uninstaller is left")
        self.assertIsNone(values(ENTRY))
        self.assertEqual(entries(), 0)
        self.assertTrue(os.path.isfile(preset), "the user's preset is gone")
        self.assertEqual(values(MEMORY_SLOT), {"Name": "Kept"})

    def test_an_upgrade_into_another_folder_takes_the_plug_in_away_from_the_first(self):
        install(r"/D=C:\Plugins\Old")
        install(r"/D=C:\Plugins\New")
        self.assertInstalledIn(r"C:\Plugins\New")
        self.assertFalse(os.path.exists(unix_path(r"C:\Plugins\Old\TavAmberlow.dll")))
        self.assertEqual(entries(), 1)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--emulator", required=True)
    parser.add_argument("--setup", required=True)
    parser.add_argument("--dll", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--host", required=True)
    arguments, rest = parser.parse_known_args()
    vars(settings).update(vars(arguments))
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == "__main__":
    main()
