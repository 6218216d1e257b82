#!/usr/bin/env bash
# Runs a command on a virtual X display of its own (a bare server, with no window manager), which
# ends with it.
set -euo pipefail
unset DISPLAY
source "$(dirname "$0")/../../scripts/wine-env.sh"
start_display
"$@"
