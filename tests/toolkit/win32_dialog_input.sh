#!/usr/bin/env bash
# Runs the Win32 file dialog tests that need real input and sends it with xdotool on the virtual
# display. When a dialog shows, the test program prints "INPUT title|x y|text|key": the window of
# that title must be on the display; a click at (x, y) makes it the active window, then the
# text is typed and the key pressed.
#   win32_dialog_input.sh EMULATOR TEST_PROGRAM
set -euo pipefail
emulator="$1"
program="$2"
output=$(mktemp)
trap 'rm -f "$output"' EXIT

AMBERLOW_REAL_INPUT=1 "$emulator" "$program" --gtest_filter='RealInput.*' --gtest_brief=1 \
    >"$output" 2>&1 &
pid=$!

# Prints the n-th request once the program has printed it.
await_input() {
    while kill -0 "$pid" 2>/dev/null; do
        line=$(awk -v n="$1" '/^INPUT / && ++seen == n { sub(/\r$/, ""); print; exit }' "$output")
        if [ -n "$line" ]; then
            echo "${line#INPUT }"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

count=1
while IFS='|' read -r title point text key < <(await_input "$count"); do
    # Without the title on the display, no click: the test ends the dialog and fails.
    # xdotool takes the title as a pattern, whose dots are meant literally.
    if xdotool search --onlyvisible --name "^${title//./\\.}\$" >/dev/null; then
        read -r x y <<<"$point"
        xdotool mousemove "$x" "$y"
        sleep 0.2
        if [ -n "$text" ]; then
            xdotool type --delay 30 "$text"
        fi
        xdotool key "$key"
        # A dialog's loop under Wine handles a key's X event only when the next event arrives:
        # a pointer nudge brings the last key in.
        sleep 0.1
        xdotool mousemove_relative 1 0 sleep 0.1 mousemove_relative -- -1 0
    fi
    count=$((count + 1))
done

status=0
wait "$pid" || status=$?
cat "$output"
exit "$status"
