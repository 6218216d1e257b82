#!/usr/bin/env bash
# Measures our plug-in beside the peer compressors (x42 darc, Calf Compressor) in one process on
# one generated signal, and the engine alone. Installs the peers and lilv first (the tests never
# need them). Extra arguments go to the peer benchmark (Google Benchmark flags).
#   bash scripts/bench.sh [--benchmark_repetitions=5 ...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

bash scripts/install-deps.sh
packages=(liblilv-dev lv2-dev x42-plugins calf-plugins)
missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

bash scripts/build.sh native
echo "Load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
build/native/bin/amberlow_peer_bench --benchmark_repetitions=3 \
    --benchmark_enable_random_interleaving=true "$@"
