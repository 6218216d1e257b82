#!/usr/bin/env bash
# Installs clang and the runtime libraries holding its libFuzzer, which Debian packages for each
# clang version apart.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh" clang
bash "$root/scripts/install-deps.sh" "libclang-rt-$(clang -dumpversion | cut -d. -f1)-dev"
