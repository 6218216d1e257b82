#!/usr/bin/env bash
# Tries the releases in dist/ on a fresh Debian system, as a user would meet them: a
# debootstrap --variant=minbase chroot of SUITE in FOLDER (made when missing; needs root), with the
# mirror this machine's apt sources name.
#   scripts/try-release.sh bullseye FOLDER   the tarball, given only libcairo2, libx11-6, libsndfile1;
#                                            then its LV2 bundle copied into ~/.lv2 as its read-me
#                                            says, and lilv (lilv-utils) finds and runs it there
#   scripts/try-release.sh bookworm FOLDER   apt-get install ./amberlow_*.deb and nothing else; then
#                                            lilv finds the installed LV2 plug-in and runs it,
#                                            Ardour's scanner loads the VST plug-in, and an Ardour
#                                            session keeps the LV2 plug-in's settings and program
#                                            names (scripts/try-ardour.sh)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
suite="$1"
chroot_dir="$(realpath -m "$2")"
version="$(sed -n 's/^project(Amberlow VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"
mirror="$(bash "$root/scripts/debian-mirror.sh")"
uri=https://tav-soundlabs.de/lv2/amberlow

bash "$root/scripts/install-deps.sh" debootstrap
if [ ! -x "$chroot_dir/usr/bin/apt-get" ]; then
    debootstrap --variant=minbase "$suite" "$chroot_dir" "$mirror"
fi
mountpoint -q "$chroot_dir/proc" || mount -t proc proc "$chroot_dir/proc"
trap 'umount "$chroot_dir/proc"' EXIT
cp /etc/resolv.conf "$chroot_dir/etc/resolv.conf"
in_chroot() { chroot "$chroot_dir" env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin bash -euc "$1"; }
try_host() {
    in_chroot "cd /root && $1 --version && $1 info | head -n 4 &&
        $1 generate drums.wav --seconds 4 &&
        $1 render drums.wav glued.wav --program 'Glue Things Together' &&
        $1 snapshot editor.png --program 'Glue Things Together' && ls -l glued.wav editor.png"
}
# try_lv2: lilv-utils installed, then the LV2 plug-in as lilv finds it where LV2 plug-ins are
# installed: listed, described, and run over the drum loop try_host wrote.
try_lv2() {
    in_chroot "DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        lilv-utils >/dev/null"
    in_chroot "cd /root && lv2ls | grep -x '$uri' &&
        lv2info '$uri' | grep -E '^\s*(Name|Binary|Presets):' &&
        lv2apply -i drums.wav -o drums-lv2.wav '$uri' && ls -l drums-lv2.wav"
}

case "$suite" in
bullseye)
    in_chroot "apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
        --no-install-recommends libcairo2 libx11-6 libsndfile1 >/dev/null"
    tar -xzf "$root/dist/TavAmberlow-$version-linux-x64.tar.gz" -C "$chroot_dir/root"
    try_host "/root/TavAmberlow-$version-linux-x64/amberlow"
    in_chroot "mkdir -p ~/.lv2 && cp -r /root/TavAmberlow-$version-linux-x64/TavAmberlow.lv2 ~/.lv2/"
    try_lv2
    ;;
bookworm)
    cp "$root/dist/amberlow_${version}_amd64.deb" "$chroot_dir/root/"
    in_chroot "apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
        --no-install-recommends ./root/amberlow_${version}_amd64.deb >/dev/null"
    try_host amberlow
    try_lv2
    in_chroot "DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        ardour >/dev/null"
    # Ardour runs its scanner with its own libraries on the path, and it prints the index it saves.
    in_chroot 'scanner=$(find /usr/lib/ardour* -name ardour-vst-scanner | head -n1) &&
        cd /root && LD_LIBRARY_PATH=$(dirname "$scanner") "$scanner" -f -v /usr/lib/vst/TavAmberlow.so'
    cp "$root/scripts/try-ardour.sh" "$chroot_dir/root/"
    in_chroot "bash /root/try-ardour.sh"
    ;;
*)
    echo "unknown suite: $suite (bullseye or bookworm)" >&2
    exit 2
    ;;
esac
echo "the release works on Debian $suite"
