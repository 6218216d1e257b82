#!/usr/bin/env bash
# Measures our plug-in (the VST binary, and the LV2 bundle from the build folder through lilv as
# the peers are) beside the peer compressors (x42 darc, Calf Compressor) in one process on the same
# generated signals: on average, then block by block (percentiles, the first block after a
# re-activation, a block holding a NaN). Installs the peers and lilv first (the tests never need
# them). Extra arguments go to the average benchmark (Google Benchmark flags).
#   bash scripts/bench.sh [--benchmark_repetitions=5 ...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

bash scripts/install-deps.sh liblilv-dev lv2-dev x42-plugins calf-plugins
bash scripts/build.sh native
echo "Load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
build/native/bin/amberlow_peer_bench --benchmark_repetitions=3 --benchmark_min_time=0.2 \
    --benchmark_enable_random_interleaving=true "$@"
build/native/bin/amberlow_block_cost_bench
