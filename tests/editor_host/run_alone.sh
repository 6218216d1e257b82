#!/usr/bin/env bash
# Runs a command in a Wine prefix and on a virtual display of its own, both ended with it: the
# editor host tests restart Wine's server and change the screen's density, which no Windows test
# running beside them may see.
#   run_alone.sh PREFIX COMMAND...
set -euo pipefail
# shellcheck source=../../scripts/wine-env.sh
source "$(dirname "$0")/../../scripts/wine-env.sh"
start_own_wine "$1"
shift
"$@"
