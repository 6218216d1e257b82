#!/usr/bin/env bash
# Installs what is missing, builds the native, sanitizer and Windows flavours, and runs every test:
# natively, under the sanitizers, and the Windows build under Wine (with a virtual display); then
# the few tests labelled "thread" under the thread sanitizer; then the releases, built twice and
# compared, and what their binaries need.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

bash scripts/install-deps.sh
source scripts/wine-env.sh

bash scripts/build.sh native
bash scripts/build.sh sanitize
bash scripts/build.sh windows
bash scripts/build.sh thread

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
bash scripts/check-release.sh || status=1
exit $status
