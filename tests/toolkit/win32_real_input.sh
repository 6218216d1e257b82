#!/usr/bin/env bash
# Runs the Win32 text tests that need real input and sends it with xdotool on the virtual
# display: a click into the text edit, typing and Return; a click on the option menu and a
# click on the entry its pop-up shows. The test program prints where to click.
#   win32_real_input.sh EMULATOR TEST_PROGRAM
source "$(dirname "$0")/win32_input_session.sh" "$@"

# Prints the fields after "$1" on the line the program announced it with.
await() {
    for _ in $(seq 300); do
        if line=$(grep -m1 "^$1 " "$output"); then
            echo "${line#"$1 "}"
            return 0
        fi
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# The frame reads the buttons when it handles the press, so the button stays down a moment, as
# a user's does.
click() {
    xdotool mousemove "$1" "$2"
    sleep 0.05
    xdotool mousedown 1
    sleep 0.15
    xdotool mouseup 1
}

if read -r x y < <(await "READY edit"); then
    host=$(xdotool search --name AmberlowTextInput | head -n1)
    xdotool windowfocus "$host"
    click "$x" "$y"
    sleep 0.3
    xdotool type --delay 30 Typed
    xdotool key Return
fi
if read -r x y < <(await "READY menu"); then
    click "$x" "$y"
    if read -r x y < <(await "MENU"); then
        # Far enough from the press for the menu to take the click as a choice.
        sleep 0.6
        click "$x" "$y"
    fi
fi

finish
