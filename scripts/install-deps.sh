#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, and any further packages named as
# arguments, skipping those already present.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    googletest libbenchmark-dev
    g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev binutils-mingw-w64-x86-64
    wine64 xvfb xauth xdotool x11-xserver-utils imagemagick valgrind
    libsndfile1-dev libjack-jackd2-dev libcairo2-dev libx11-dev libxres-dev fonts-liberation fontconfig libcli11-dev
    lv2-dev liblilv-dev sordi jalv jackd2 x11-utils
    python3 python3-cairo python3-fonttools fonts-routed-gothic fonts-urw-base35
    nsis
    "$@"
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
apt_install() {
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "$@"
}

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    "${sudo_cmd[@]}" apt-get update -qq
    apt_install "${missing[@]}"
fi
# jack_wait (the editor's jalv test waits with it for its JACK server) is part of jackd2 up to
# Debian 12; Debian 13 moved it into a package of its own.
if ! command -v jack_wait >/dev/null; then
    echo "Installing: jack-example-tools"
    apt_install jack-example-tools
fi
