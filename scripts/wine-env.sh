# Sourced by the scripts that run Windows binaries: a private Wine prefix, quiet, no add-on
# installers, and one display for the GUI tests.
export WINEPREFIX="${WINEPREFIX:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build/wineprefix}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

# Starts a virtual display on a free display number unless one is already set. It never resets:
# by default an X server starts over when its last client leaves, and a test that connects in that
# moment finds no display (seen on a loaded machine, one test closing as the next opened).
start_display() {
    if [ -n "${DISPLAY:-}" ]; then
        return
    fi
    local number_file
    number_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$number_file" >/dev/null 2>&1 &
    XVFB_PID=$!
    trap 'kill $XVFB_PID 2>/dev/null || true' EXIT
    for _ in $(seq 50); do
        [ -s "$number_file" ] && break
        sleep 0.1
    done
    export DISPLAY=":$(head -n1 "$number_file")"
    rm -f "$number_file"
}

# Prints the first of the named Wine programs in /usr/lib/wine, where Debian keeps them, or on
# the path, looking for each name in one folder before the next: the search the Windows build
# makes for its tests' loader (cmake/mingw-w64-x86_64.cmake), so the prefix is made by the Wine
# that runs them.
wine_program() {
    local IFS=: folder name
    for folder in /usr/lib/wine $PATH; do
        for name in "$@"; do
            if [ -f "$folder/$name" ] && [ -x "$folder/$name" ]; then
                echo "$folder/$name"
                return
            fi
        done
    done
    echo "no Wine program named $*" >&2
    return 1
}

# Gives the rest of the calling script a Wine prefix and a virtual display of its own, for tests
# that restart Wine or change its settings while other tests run beside them. The prefix's server
# and the display end with the script, and so does CLEANUP (a command), when given.
#   start_own_wine PREFIX [CLEANUP]
start_own_wine() {
    export WINEPREFIX="$1"
    unset DISPLAY
    start_display
    local ending='"$(wine_program wineserver)" -k 2>/dev/null || true; kill "$XVFB_PID" 2>/dev/null'
    trap "$ending || true; ${2:-}" EXIT
    prepare_wine
}

prepare_wine() {
    local wine server
    wine=$(wine_program wine64 wine)
    server=$(wine_program wineserver)
    mkdir -p "$WINEPREFIX"
    "$wine" wineboot --init >/dev/null 2>&1 || true
    "$server" -w || true
}
