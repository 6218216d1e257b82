#!/usr/bin/env bash
# Builds the releases twice, the second time in another build folder, and checks that every byte
# agrees (the Windows installer's too: makensis packs its files with the times they have, which
# package-installer.sh fixes) and that each release is there with its checksum listed; then checks
# what the released binaries need: the plug-ins export only their entry points, the DLL imports
# only Windows' own DLLs and carries no debug data, the Linux binaries need nothing newer than
# Debian 11's C library (2.31) and no shared C++ runtime, the LV2 binary no library the VST one
# does not, and lintian finds no error or warning in the package.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

bash scripts/release.sh
first="$(mktemp -d)"
trap 'rm -rf "$first"' EXIT
cp dist/* "$first/"
AMBERLOW_RELEASE_BUILD=build/release-again bash scripts/release.sh >/dev/null
status=0
if ! diff "$first/SHA256SUMS" dist/SHA256SUMS; then
    echo "a second release run gave other bytes"
    status=1
fi

version="$(sed -n 's/^project(Amberlow VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
for release in "TavAmberlow-$version-windows-x64.zip" "TavAmberlow-$version-windows-x64-setup.exe" \
    "TavAmberlow-$version-linux-x64.tar.gz" "amberlow_${version}_amd64.deb"; do
    if [ ! -f "dist/$release" ] || ! grep -q "  $release\$" dist/SHA256SUMS; then
        echo "$release is missing from dist/ or from its SHA256SUMS"
        status=1
    fi
done
if ! (cd dist && sha256sum --check --quiet SHA256SUMS); then
    echo "dist/SHA256SUMS does not match the releases"
    status=1
fi
unpacked="$first/unpacked"
mkdir -p "$unpacked"
tar -xzf "dist/TavAmberlow-$version-linux-x64.tar.gz" -C "$unpacked"
python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' \
    "dist/TavAmberlow-$version-windows-x64.zip" "$unpacked"
linux="$unpacked/TavAmberlow-$version-linux-x64"
dll="$unpacked/TavAmberlow-$version-windows-x64/TavAmberlow.dll"
lv2="$linux/TavAmberlow.lv2/TavAmberlow.so"

for binary in "$linux/TavAmberlow.so" "$dll"; do
    bash tests/plugin/check_exports.sh "$binary" || status=1
done
# The LV2 binary exports the names its version script makes global, and nothing of the C++ runtime
# linked into it.
mapfile -t lv2_names < <(sed -n '/global:/,/local:/s/^[[:space:]]*\([A-Za-z_][A-Za-z0-9_]*\);.*/\1/p' \
    plugin/lv2/exports.map)
bash tests/plugin/check_exports.sh "$lv2" "${lv2_names[@]}" || status=1
needed() { objdump -p "$1" | awk '/NEEDED/ {print $2}' | sort; }
beyond_vst="$(comm -23 <(needed "$lv2") <(needed "$linux/TavAmberlow.so") | tr '\n' ' ')"
if [ -n "$beyond_vst" ]; then
    echo "the LV2 binary needs libraries the VST plug-in does not: $beyond_vst"
    status=1
fi
if x86_64-w64-mingw32-objdump -h "$dll" | grep -q '\.debug'; then
    echo "TavAmberlow.dll carries debug sections"
    status=1
fi
for binary in "$linux/TavAmberlow.so" "$linux/TavAmberlow-headless.so" "$linux/amberlow" "$lv2"; do
    name="${binary#"$linux/"}"
    versions="$(objdump -T "$binary" | grep -oE 'GLIBC_[0-9.]+' | sort -Vu | tr '\n' ' ')"
    newest="$(echo "$versions" | tr ' ' '\n' | grep . | tail -n1)"
    echo "$name: $versions"
    if [ "$(printf '%s\nGLIBC_2.31\n' "$newest" | sort -V | tail -n1)" != GLIBC_2.31 ]; then
        echo "$name needs $newest, newer than Debian 11 has"
        status=1
    fi
    if objdump -p "$binary" | grep -qE 'NEEDED.*libstdc\+\+|RPATH|RUNPATH'; then
        echo "$name needs the shared C++ runtime or carries a library path"
        status=1
    fi
    if objdump -h "$binary" | grep -q '\.debug'; then
        echo "$name carries debug sections"
        status=1
    fi
done

if ! report="$(lintian --fail-on error,warning "dist/amberlow_${version}_amd64.deb" 2>/dev/null)"; then
    echo "$report"
    echo "lintian finds errors or warnings in the package"
    status=1
fi
[ $status -eq 0 ] && echo "release: reproducible, and every binary needs only what it should"
exit $status
