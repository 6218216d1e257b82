#!/usr/bin/env bash
# Builds the installer from the DLL just built, as the release does, and runs installer_test.py in
# a new Wine prefix and on a virtual display of its own, so that it shares no registry, files or
# windows with the other Windows tests running beside it.
#   run.sh WORK_FOLDER DLL VERSION EDITOR_HOST
set -euo pipefail
work="$1"
dll="$2"
version="$3"
host="$4"
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"

rm -rf "$work"
mkdir -p "$work"
setup="$work/TavAmberlow-$version-windows-x64-setup.exe"
# zlib, quicker than the release's compressor; -V1 keeps quiet that it overrides the script's.
SOURCE_DATE_EPOCH=0 bash "$root/scripts/package-installer.sh" "$dll" \
    "$root/tests/fixtures/factory.tvb" "$root/docs/release/windows.txt" "$version" "$setup" \
    -V1 "-XSetCompressor /FINAL zlib"

# shellcheck source=../../scripts/wine-env.sh
source "$root/scripts/wine-env.sh"
start_own_wine "$work/wineprefix" "rm -rf '$work'"
wine="$(wine_program wine64 wine)"
# One server and one set of Wine's services for the whole test: they start anew with each server,
# seconds that every registry query would cost. Started here, they hold no pipe of the test's open.
"$(wine_program wineserver)" -p
"$wine" wineboot </dev/null >/dev/null 2>&1
python3 -B "$here/installer_test.py" --emulator "$wine" --setup "$setup" --dll "$dll" \
    --version "$version" --host "$host"
