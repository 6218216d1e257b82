#!/usr/bin/env bash
# Runs the X11 dialog tests on a display (a private Xvfb unless one is set) and sends them real
# input with xdotool: a typed name and Return in a saving chooser; Down, Down, Return into a
# folder and on to a file in an opening one; a double click on a file; Escape; Return on a
# message. Screenshots of the chooser and the message land in the working directory.
#   x11_real_input.sh TEST_PROGRAM
set -euo pipefail
program="$1"
root="$(cd "$(dirname "$0")/../.." && pwd)"
# shellcheck source=../../scripts/wine-env.sh
source "$root/scripts/wine-env.sh"
start_display
output=$(mktemp)
trap 'rm -f "$output"; [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true' EXIT

AMBERLOW_REAL_INPUT=1 "$program" --gtest_brief=1 >"$output" 2>&1 &
pid=$!

# Prints the fields after "READY $1" on the line the program announced it with.
await() {
    for _ in $(seq 150); do
        if line=$(grep -m1 "^READY $1 " "$output"); then
            echo "${line#"READY $1 "}"
            return 0
        fi
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

if read -r window < <(await save); then
    xdotool type --delay 20 "Mix one"
    xdotool key Return
fi
if read -r window < <(await open); then
    xdotool key Down Down Return
    xdotool key Down Down
    sleep 0.3
    import -window "$window" x11_chooser.png
    xdotool key Return
fi
if read -r window x y < <(await click); then
    xdotool mousemove --window "$window" "$x" "$y" click --repeat 2 --delay 100 1
fi
if read -r window < <(await cancel); then
    xdotool key Escape
fi
if read -r window < <(await message); then
    sleep 0.2
    import -window "$window" x11_message.png
    xdotool key Return
fi

status=0
wait "$pid" || status=$?
cat "$output"
exit "$status"
