#!/usr/bin/env bash
# Configures and builds one flavour of the project.
#   scripts/build.sh native|sanitize|windows|thread|fuzz [extra cmake arguments...]
# Each flavour has its own directory under build/. The thread flavour builds only the tests
# labelled "thread", under the thread sanitizer. The fuzz flavour builds only the libFuzzer targets
# and their seed generator, with clang, optimised and under the address and UB sanitizers. Every
# flavour but the thread one compiles each target's sources together (a unity build, half the
# time); the thread flavour compiles every file of the libraries its tests link (engine, presets,
# editor, toolkit) alone, so a file there that leans on another's includes still fails, for a
# fraction of what the whole project built that way costs.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
flavour="$1"
shift
targets=()

case "$flavour" in
native) args=(-DCMAKE_BUILD_TYPE=Release -DAMBERLOW_BENCH=ON -DCMAKE_UNITY_BUILD=ON) ;;
sanitize) args=(-DCMAKE_BUILD_TYPE=Debug -DAMBERLOW_SANITIZE=ON -DCMAKE_UNITY_BUILD=ON) ;;
windows)
    args=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_UNITY_BUILD=ON
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake")
    ;;
thread)
    args=(-DCMAKE_BUILD_TYPE=Debug -DAMBERLOW_THREAD_SANITIZE=ON -DCMAKE_UNITY_BUILD=OFF)
    targets=(--target toolkit_thread_tests --target editor_thread_tests)
    ;;
fuzz)
    args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DAMBERLOW_FUZZ=ON -DCMAKE_UNITY_BUILD=ON
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
    targets=(--target amberlow_fuzzers)
    ;;
*)
    echo "unknown flavour: $flavour" >&2
    exit 2
    ;;
esac

cmake -S "$root" -B "$root/build/$flavour" -G Ninja "${args[@]}" "$@" >/dev/null
cmake --build "$root/build/$flavour" --parallel "$(nproc)" "${targets[@]}"
