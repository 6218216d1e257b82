#!/usr/bin/env bash
# Runs a command in a Wine prefix and on a virtual display of its own, both ended with it: the
# editor host tests restart Wine's server and change the screen's density, which no Windows test
# running beside them may see.
#   run_alone.sh PREFIX COMMAND...
set -euo pipefail
export WINEPREFIX="$1"
shift
unset DISPLAY
# shellcheck source=../../scripts/wine-env.sh
source "$(dirname "$0")/../../scripts/wine-env.sh"
start_display
trap '"$(wine_program wineserver)" -k 2>/dev/null || true; kill "$XVFB_PID" 2>/dev/null || true' EXIT
prepare_wine
"$@"
