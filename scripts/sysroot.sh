#!/usr/bin/env bash
# Unpacks a sysroot of Debian 11 (bullseye) for the released Linux binaries: its C library and the
# libraries the plug-in and the host link (cairo, X11, libsndfile), with their headers, the JACK
# headers (the host looks the JACK library up only when it runs live) and the LV2 headers the LV2
# bundle is built from (lv2-dev), taken from the Debian archive this machine's apt sources name.
# Linking against these makes the binaries need
# nothing newer than Debian 11 has. CLI11, a header-only library, comes from this machine.
#   scripts/sysroot.sh DIR
# Does nothing when DIR already holds a sysroot made from the same package list.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
sysroot="$1"
suite=bullseye
packages=(libc6-dev libcairo2-dev libx11-dev libsndfile1-dev libjack-jackd2-dev lv2-dev)
stamp="$sysroot/.amberlow-sysroot"
wanted="$suite ${packages[*]}"

if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$wanted" ]; then
    exit 0
fi

mirror="$(bash "$root/scripts/debian-mirror.sh")"

apt_dir="$sysroot.apt"
rm -rf "$sysroot" "$apt_dir"
mkdir -p "$sysroot" "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$apt_dir/preferences.d"
: >"$apt_dir/status"
echo "deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror $suite main" \
    >"$apt_dir/sources.list"
# A private apt state: the package lists and the empty list of installed packages are ours, so the
# download brings every package the named ones need and leaves the machine's apt alone.
apt_options=(
    -o Dir::State="$apt_dir" -o Dir::State::Lists="$apt_dir/lists"
    -o Dir::State::status="$apt_dir/status" -o Dir::Cache="$apt_dir"
    -o Dir::Cache::archives="$apt_dir/archives" -o Dir::Etc::SourceList="$apt_dir/sources.list"
    -o Dir::Etc::SourceParts=- -o Dir::Etc::PreferencesParts="$apt_dir/preferences.d"
    -o APT::Architecture=amd64 -o APT::Architectures::=amd64 -o Debug::NoLocking=1
)
echo "Unpacking a Debian $suite sysroot from $mirror into $sysroot"
apt-get "${apt_options[@]}" update -qq
apt-get "${apt_options[@]}" install --download-only -y -qq --no-install-recommends "${packages[@]}" \
    >/dev/null
for deb in "$apt_dir"/archives/*.deb; do
    dpkg-deb -x "$deb" "$sysroot"
done

# Links pointing at absolute paths would leave the sysroot for this machine's own files.
find "$sysroot" -type l -lname '/*' | while read -r link; do
    target="$sysroot$(readlink "$link")"
    ln -sfn "$(realpath -m --relative-to="$(dirname "$link")" "$target")" "$link"
done

dpkg -L libcli11-dev | grep -E '^/usr/(include|share/cmake)/' | while read -r path; do
    if [ -f "$path" ]; then
        install -D -m 644 "$path" "$sysroot$path"
    fi
done

rm -rf "$apt_dir"
echo "$wanted" >"$stamp"
