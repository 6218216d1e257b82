#!/usr/bin/env bash
# Runs a command on a virtual X display of its own (with no window manager, as a bare server
# gives), and ends the display with it.
set -euo pipefail
number_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill $xvfb_pid 2>/dev/null || true; rm -f "$number_file"' EXIT
for _ in $(seq 100); do
    [ -s "$number_file" ] && break
    sleep 0.05
done
if [ ! -s "$number_file" ]; then
    echo "the virtual display did not start" >&2
    exit 1
fi
export DISPLAY=":$(head -n1 "$number_file")"
"$@"
