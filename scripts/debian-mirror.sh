#!/usr/bin/env bash
# Prints the first Debian archive this machine's apt sources name (not the security archive),
# or Debian's own address when they name none.
set -euo pipefail
mirror=$(grep -hoE '^[[:space:]]*(URIs:|deb)[[:space:]]+(\[[^]]*\][[:space:]]+)?https?://[^[:space:]]+' \
    /etc/apt/sources.list /etc/apt/sources.list.d/*.sources /etc/apt/sources.list.d/*.list \
    2>/dev/null | grep -oE 'https?://[^[:space:]]+' | grep -v security | head -n1 || true)
echo "${mirror:-http://deb.debian.org/debian}"
