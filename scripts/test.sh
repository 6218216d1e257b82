#!/usr/bin/env bash
# Installs what is missing, builds the native, sanitizer and Windows flavours, and runs every test:
# natively, under the sanitizers, and the Windows build under Wine (with a virtual display); then
# the few tests labelled "thread" under the thread sanitizer; then the release check (the releases
# built twice and compared, and what their binaries need); and every fuzz target for 30 s.
#
# The tests spend much of their time waiting for windows, so the work they do not need yet runs
# beside them at a low priority: the sanitizer build beside the native tests, the Windows build
# beside the sanitizer tests, the thread build beside the Windows tests. The release check and the
# fuzz flavour's build and runs need nothing else and no test needs them: they start once the
# native build is done and run only on the time the rest leaves idle (the idle scheduling class,
# below any niceness). The output of each follows when it is done.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

# Everything the release check and the Ardour session check need too, so that nothing is installed
# while tests run.
bash scripts/install-deps.sh dpkg-dev lintian debian-archive-keyring git ardour gdb
bash scripts/install-fuzz-deps.sh
source scripts/wine-env.sh

status=0
# beside NAME COMMAND...: runs the command at a low priority in the background, its output kept
# in build/NAME.log; finish NAME waits for it and shows that output.
declare -A running
beside() {
    local name="$1"
    shift
    nice -n 15 "$@" >"build/$name.log" 2>&1 &
    running[$name]=$!
}
finish() {
    local from=$SECONDS
    wait "${running[$1]}" || status=1
    echo "== $1 (waited for $((SECONDS - from)) s, at ${SECONDS} s)"
    cat "build/$1.log"
}
run_tests() {
    echo "== tests: $1 (from ${SECONDS} s)"
    shift
    ctest --test-dir "$@" --output-on-failure || status=1
}

bash scripts/build.sh native
beside sanitize-build bash scripts/build.sh sanitize
beside release-check chrt --idle 0 bash scripts/check-release.sh
beside fuzz chrt --idle 0 bash scripts/fuzz.sh all 30
start_display
prepare_wine
run_tests native build/native -j2

finish sanitize-build
beside windows-build bash scripts/build.sh windows
run_tests sanitize build/sanitize -j2

finish windows-build
beside thread-build bash scripts/build.sh thread
run_tests windows build/windows -j2

finish thread-build
run_tests thread build/thread -L thread

finish release-check
finish fuzz
echo "== done in ${SECONDS} s"
exit $status
