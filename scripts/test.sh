#!/usr/bin/env bash
# Installs what is missing, builds the native, sanitizer and Windows flavours, and runs every test:
# natively, under the sanitizers, and the Windows build under Wine (with a virtual display); then
# the few tests labelled "thread" under the thread sanitizer. The release check (the releases built
# twice and compared, and what their binaries need) runs beside the tests at a low priority: the
# tests spend much of their time waiting for windows, and it takes the processor meanwhile.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

# Everything the release check needs too, so that it installs nothing while the tests run.
bash scripts/install-deps.sh dpkg-dev lintian debian-archive-keyring
source scripts/wine-env.sh

bash scripts/build.sh native
bash scripts/build.sh sanitize
bash scripts/build.sh windows
bash scripts/build.sh thread

release_log=build/release-check.log
nice -n 15 bash scripts/check-release.sh >"$release_log" 2>&1 &
release=$!

start_display
prepare_wine

status=0
for flavour in native sanitize windows; do
    echo "== tests: $flavour"
    ctest --test-dir "build/$flavour" --output-on-failure -j2 || status=1
done
echo "== tests: thread"
ctest --test-dir build/thread --output-on-failure -L thread || status=1
echo "== release"
wait "$release" || status=1
cat "$release_log"
exit $status
