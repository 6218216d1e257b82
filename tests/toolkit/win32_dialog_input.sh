#!/usr/bin/env bash
# Runs the Win32 file dialog tests that need real input and sends it with xdotool on the virtual
# display. When a dialog shows, the test program prints "INPUT title|x y|text|key": the window of
# that title must be on the display; with the pointer resting at (x, y) over the dialog, which
# then has the keyboard, the text is typed and the key pressed.
#   win32_dialog_input.sh EMULATOR TEST_PROGRAM
source "$(dirname "$0")/win32_input_session.sh" "$@"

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
    # Without the title on the display, no input: the test ends the dialog and fails.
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

finish
