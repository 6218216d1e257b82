#!/usr/bin/env bash
# Installs what is missing, builds the native, sanitizer and Windows flavours, and runs every test:
# natively, under the sanitizers, and the Windows build under Wine (with a virtual display); then
# the few tests labelled "thread" under the thread sanitizer; then the release check (the releases
# built twice and compared, and what their binaries need).
#
# The tests spend much of their time waiting for windows, so the work they do not need yet runs
# beside them at a low priority: the Windows and thread builds beside the native and sanitizer
# tests, the release check beside the rest. Its output follows when it is done.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

# Everything the release check needs too, so that nothing is installed while tests run.
bash scripts/install-deps.sh dpkg-dev lintian debian-archive-keyring
source scripts/wine-env.sh

bash scripts/build.sh native
bash scripts/build.sh sanitize
nice -n 15 bash -c 'bash scripts/build.sh windows && bash scripts/build.sh thread' \
    >build/later-builds.log 2>&1 &
later_builds=$!

start_display
prepare_wine

status=0
run_tests() {
    echo "== tests: $1"
    shift
    ctest --test-dir "$@" --output-on-failure || status=1
}
run_tests native build/native -j2
run_tests sanitize build/sanitize -j2

echo "== builds: windows, thread"
wait "$later_builds" || status=1
cat build/later-builds.log
nice -n 15 bash scripts/check-release.sh >build/release-check.log 2>&1 &
release=$!

run_tests windows build/windows -j2
run_tests thread build/thread -L thread
echo "== release"
wait "$release" || status=1
cat build/release-check.log
exit $status
