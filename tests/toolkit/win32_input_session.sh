# Sourced by the drivers that send real X input to a Win32 test program: starts the program's
# RealInput tests in the background, their output collected in $output and their process in $pid.
#   source win32_input_session.sh EMULATOR TEST_PROGRAM
set -euo pipefail
output=$(mktemp)
trap 'rm -f "$output"' EXIT

AMBERLOW_REAL_INPUT=1 "$1" "$2" --gtest_filter='RealInput.*' --gtest_brief=1 >"$output" 2>&1 &
pid=$!

# Waits for the program to end, shows its output and exits with its status.
finish() {
    local status=0
    wait "$pid" || status=$?
    cat "$output"
    exit "$status"
}
