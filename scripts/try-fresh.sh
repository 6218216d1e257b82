#!/usr/bin/env bash
# Runs the README's two quick-start commands on a fresh Debian system, as a new user or CI would:
# a debootstrap --variant=minbase chroot of SUITE in FOLDER (made when missing; needs root), with
# the mirror this machine's apt sources name, a clean clone of this repository's HEAD in it, then
# `bash scripts/demo.sh` once and `bash scripts/test.sh` RUNS times (default 1). Each run's output
# is kept in FOLDER/root/try-fresh-N.log; the summary says how each ended.
#   scripts/try-fresh.sh trixie|bookworm|bullseye FOLDER [RUNS]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
suite="$1"
chroot_dir="$(realpath -m "$2")"
runs="${3:-1}"
mirror="$(bash "$root/scripts/debian-mirror.sh")"

bash "$root/scripts/install-deps.sh" debootstrap
if [ ! -x "$chroot_dir/usr/bin/apt-get" ]; then
    debootstrap --variant=minbase "$suite" "$chroot_dir" "$mirror"
fi

# What Xvfb, Wine and JACK need of a running system: processes, devices and shared memory.
mounted=()
mount_once() {
    local target="$chroot_dir/$1"
    shift
    mountpoint -q "$target" || { mount "$@" "$target" && mounted=("$target" "${mounted[@]}"); }
}
unmount_all() {
    local target
    for target in "${mounted[@]}"; do umount -l "$target" || true; done
}
trap unmount_all EXIT
mount_once proc -t proc proc
mount_once sys -t sysfs sysfs
mount_once dev --bind /dev
mount_once dev/pts --bind /dev/pts
mkdir -p "$chroot_dir/dev/shm"
mount_once dev/shm -t tmpfs shm
cp /etc/resolv.conf "$chroot_dir/etc/resolv.conf"

checkout="$chroot_dir/root/amberlow"
rm -rf "$checkout"
git clone -q "$root" "$checkout"

in_chroot() {
    chroot "$chroot_dir" env -i HOME=/root TERM=dumb PATH=/usr/sbin:/usr/bin:/sbin:/bin \
        bash -euc "cd /root/amberlow && $1"
}

summary=()
status=0
started=$SECONDS
if in_chroot 'bash scripts/demo.sh' >"$chroot_dir/root/try-fresh-demo.log" 2>&1; then
    summary+=("demo: passed ($((SECONDS - started)) s)")
else
    summary+=("demo: FAILED, see $chroot_dir/root/try-fresh-demo.log")
    status=1
fi
for run in $(seq 1 "$runs"); do
    started=$SECONDS
    log="$chroot_dir/root/try-fresh-$run.log"
    if in_chroot 'bash scripts/test.sh' >"$log" 2>&1; then
        result="passed"
    else
        result="FAILED"
        status=1
    fi
    ardour="$(grep -E '^ *[0-9]+/[0-9]+ Test +#[0-9]+: ardour_session ' "$log" | head -n1 |
        sed -E 's/.*ardour_session \.* *//' || true)"
    summary+=("tests, run $run: $result ($((SECONDS - started)) s), ardour_session: ${ardour:-not run}")
done
printf '%s\n' "== $suite, $(in_chroot 'cat /etc/debian_version')" "${summary[@]}"
exit $status
