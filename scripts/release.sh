#!/usr/bin/env bash
# Builds the releases into dist/, from the version stated in CMakeLists.txt:
#   TavAmberlow-VERSION-windows-x64.zip   the DLL, the factory bank and a read-me
#   TavAmberlow-VERSION-windows-x64-setup.exe  the same three in an installer (installer.nsi)
#   TavAmberlow-VERSION-linux-x64.tar.gz  the plug-in, the LV2 bundle, the command-line host, bank
#                                         and read-me
#   amberlow_VERSION_amd64.deb            the plug-in in /usr/lib/vst, the LV2 bundle in
#                                         /usr/lib/lv2, amberlow in /usr/bin
#   SHA256SUMS
# The Linux binaries link against a Debian 11 sysroot (scripts/sysroot.sh) so they load on it and
# on everything newer. The same source and tools give the same bytes: SOURCE_DATE_EPOCH (default:
# the last commit's time) dates everything. AMBERLOW_RELEASE_BUILD names the build folder
# (default: build/release); it is made anew each time.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

bash scripts/install-deps.sh dpkg-dev lintian debian-archive-keyring git

version="$(sed -n 's/^project(Amberlow VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
# Outside a git checkout (a source tarball), the project file's time stands in for the commit's.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH="$(git -C "$root" log -1 --format=%ct 2>/dev/null || stat -c %Y CMakeLists.txt)"
fi
export SOURCE_DATE_EPOCH
build="$(realpath -m "${AMBERLOW_RELEASE_BUILD:-build/release}")"
dist="$root/dist"
sysroot="$root/build/sysroot-bullseye"
echo "Releasing Tav Amberlow $version into dist/"

bash scripts/sysroot.sh "$sysroot"
# Each target's sources compiled together (a unity build), as the tested native, Windows and
# sanitizer builds are.
rm -rf "$build"
cmake -S . -B "$build/linux" -G Ninja -DCMAKE_BUILD_TYPE=Release -DAMBERLOW_RELEASE=ON \
    -DCMAKE_UNITY_BUILD=ON \
    -DAMBERLOW_TESTS=OFF -DCMAKE_TOOLCHAIN_FILE="$root/cmake/linux-sysroot.cmake" \
    -DAMBERLOW_SYSROOT="$sysroot" >/dev/null
# The LV2 bundle is built only where the sysroot has the LV2 headers; a release without it fails here.
cmake --build "$build/linux" --parallel "$(nproc)" \
    --target TavAmberlow TavAmberlow-headless TavAmberlow-lv2 amberlow
cmake -S . -B "$build/windows" -G Ninja -DCMAKE_BUILD_TYPE=Release -DAMBERLOW_RELEASE=ON \
    -DCMAKE_UNITY_BUILD=ON \
    -DAMBERLOW_TESTS=OFF -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build "$build/windows" --parallel "$(nproc)" --target TavAmberlow

linux="$build/linux/bin"
"$linux/amberlow" export-bank "$build/Factory.tvb" >/dev/null

rm -rf "$dist"
mkdir -p "$dist"
stage="$build/stage"

windows_name="TavAmberlow-$version-windows-x64"
mkdir -p "$stage/$windows_name"
install -m 644 "$build/windows/bin/TavAmberlow.dll" "$build/Factory.tvb" "$stage/$windows_name/"
sed "s/@VERSION@/$version/g" docs/release/windows.txt | sed 's/$/\r/' >"$stage/$windows_name/README.txt"
python3 scripts/archive.py zip "$stage/$windows_name" "$dist/$windows_name.zip" --prefix "$windows_name"
bash scripts/package-installer.sh "$stage/$windows_name/TavAmberlow.dll" \
    "$stage/$windows_name/Factory.tvb" "$stage/$windows_name/README.txt" "$version" \
    "$dist/$windows_name-setup.exe"

linux_name="TavAmberlow-$version-linux-x64"
linux_stage="$stage/$linux_name"
mkdir -p "$linux_stage"
install -m 644 "$linux/TavAmberlow.so" "$linux/TavAmberlow-headless.so" "$build/Factory.tvb" \
    "$linux_stage/"
install -m 755 "$linux/amberlow" "$linux_stage/"
# The bundle as the build wrote it, every file readable and none executable (a host loads the
# binary in it, nobody runs it).
bundle="$build/linux/lv2/TavAmberlow.lv2"
(cd "$bundle" && find . -type f -exec install -D -m 644 {} "$linux_stage/TavAmberlow.lv2/{}" \;)
sed "s/@VERSION@/$version/g" docs/release/linux.txt >"$linux_stage/README"
python3 scripts/archive.py tar "$linux_stage" "$dist/$linux_name.tar.gz" --prefix "$linux_name"

bash scripts/package-deb.sh "$linux_stage" "$version" "$dist/amberlow_${version}_amd64.deb"

(cd "$dist" && sha256sum -- *.zip *.exe *.tar.gz *.deb >SHA256SUMS)
echo
cat "$dist/SHA256SUMS"
