#!/usr/bin/env bash
# Builds the fuzz flavour (clang, libFuzzer, address and UB sanitizers) and runs its targets.
#   scripts/fuzz.sh [TARGET] [SECONDS]
# TARGET is one of build/fuzz/bin/fuzz_* without the prefix (preset_files, vst_dispatcher,
# settings_store, lv2_state, editor_events), or "all" (the default) for each in turn; SECONDS is
# each target's run (default 30). The corpora grow in build/fuzz/corpus/TARGET from the seeds the
# plug-in writes itself; an input a target fails on is kept in build/fuzz/findings/TARGET, and,
# once fixed, belongs in tests/fixtures/fuzz/TARGET, where the replay tests run it in every build.
# Exits non-zero when a target failed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
target="${1:-all}"
seconds="${2:-30}"

bash scripts/install-fuzz-deps.sh
bash scripts/build.sh fuzz >/dev/null

build="$root/build/fuzz"
rm -rf "$build/seeds"
"$build/bin/amberlow_fuzz_seeds" "$build/seeds"

if [ "$target" = all ]; then
    targets=()
    for binary in "$build"/bin/fuzz_*; do
        targets+=("${binary##*/fuzz_}")
    done
else
    targets=("$target")
fi

# fontconfig's process-wide caches are no leak of ours.
export LSAN_OPTIONS="suppressions=$root/tests/toolkit/lsan.supp"
status=0
for name in "${targets[@]}"; do
    corpus="$build/corpus/$name"
    findings="$build/findings/$name"
    mkdir -p "$corpus" "$findings"
    echo "== fuzz $name: ${seconds} s"
    # An input taking longer than two minutes is a hang: generous, because test.sh runs this at the
    # lowest priority on a busy machine, where the slowest inputs (opening the editor) wait for
    # the processor. The log keeps libFuzzer's whole report; the last status line (executions per
    # second, coverage) is shown.
    if "$build/bin/fuzz_$name" -max_total_time="$seconds" -timeout=120 -max_len=8192 \
        -dict=tests/fuzz/amberlow.dict -artifact_prefix="$findings/" -print_final_stats=1 \
        "$corpus" "$build/seeds/$name" >"$build/fuzz-$name.log" 2>&1; then
        grep -E '^#[0-9]+' "$build/fuzz-$name.log" | tail -1
        grep -E '^stat::number_of_executed_units|^stat::average_exec_per_sec' \
            "$build/fuzz-$name.log" || true
    else
        status=1
        tail -60 "$build/fuzz-$name.log"
        echo "fuzz $name failed; the input is in $findings" >&2
    fi
done
exit $status
