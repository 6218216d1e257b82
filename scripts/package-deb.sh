#!/usr/bin/env bash
# Builds the Debian package from released binaries:
#   scripts/package-deb.sh BINARIES VERSION OUT.deb
# BINARIES holds TavAmberlow.so, TavAmberlow-headless.so, amberlow and the LV2 bundle
# TavAmberlow.lv2, as the tarball does. The plug-in goes where Linux hosts look for VST 2.x
# plug-ins, the bundle where they look for LV2 plug-ins, the host into /usr/bin (it finds the
# plug-ins from there), with its manual page and the read-me. The dependencies are read off what
# the binaries link.
# SOURCE_DATE_EPOCH dates the files and the changelog.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
binaries="$(cd "$1" && pwd)"
version="$2"
out="$(realpath -m "$3")"
epoch="${SOURCE_DATE_EPOCH:?SOURCE_DATE_EPOCH must be set}"
maintainer="Tav Soundlabs <amberlow@tav-soundlabs.de>"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
package="$work/package"
docs="$package/usr/share/doc/amberlow"

install -D -m 644 "$binaries/TavAmberlow.so" "$package/usr/lib/vst/TavAmberlow.so"
install -D -m 644 "$binaries/TavAmberlow-headless.so" "$package/usr/lib/amberlow/TavAmberlow-headless.so"
install -D -m 755 "$binaries/amberlow" "$package/usr/bin/amberlow"
lv2_bundle="$package/usr/lib/lv2/TavAmberlow.lv2"
(cd "$binaries/TavAmberlow.lv2" && find . -type f -exec install -D -m 644 {} "$lv2_bundle/{}" \;)

release_date="$(date -u -d "@$epoch" '+%Y-%m-%d')"
install -d "$package/usr/share/man/man1" "$docs"
sed -e "s/@VERSION@/$version/g" -e "s/@DATE@/$release_date/g" "$root/docs/release/amberlow.1" |
    gzip -9n >"$package/usr/share/man/man1/amberlow.1.gz"
sed -e "s/@VERSION@/$version/g" "$root/docs/release/linux.txt" >"$docs/README"
install -m 644 "$root/docs/release/copyright" "$docs/copyright"
{
    echo "amberlow ($version) unstable; urgency=medium"
    echo
    echo "  * Release $version."
    echo
    echo " -- $maintainer  $(date -u -R -d "@$epoch")"
} | gzip -9n >"$docs/changelog.gz"

# dpkg-shlibdeps reads the package's name from a source tree's control file.
mkdir -p "$work/debian"
printf 'Source: amberlow\n\nPackage: amberlow\nArchitecture: amd64\n' >"$work/debian/control"
depends="$(cd "$work" && dpkg-shlibdeps -O \
    "$package/usr/bin/amberlow" "$package/usr/lib/vst/TavAmberlow.so" \
    "$package/usr/lib/amberlow/TavAmberlow-headless.so" "$lv2_bundle/TavAmberlow.so" 2>/dev/null |
    sed -n 's/^shlibs:Depends=//p')"

install -d "$package/DEBIAN"
cat >"$package/DEBIAN/control" <<CONTROL
Package: amberlow
Version: $version
Architecture: amd64
Maintainer: $maintainer
Installed-Size: $(du -sk --apparent-size "$package/usr" | cut -f1)
Depends: $depends
Recommends: fonts-liberation
Suggests: libjack-jackd2-0 | pipewire-jack
Provides: lv2-plugin
Section: sound
Priority: optional
Homepage: https://tav-soundlabs.de
Description: optical compressor with a valve stage, as VST 2.x and LV2 plug-ins
 Tav Amberlow is an optical compressor with a valve saturation stage, with
 its own editor, for Linux hosts that load VST 2.x plug-ins (Ardour, REAPER,
 Bitwig, Renoise, Qtractor and others), installed in /usr/lib/vst, and the
 same compressor as an LV2 plug-in for hosts that load LV2 (Ardour, Carla,
 Qtractor, jalv and others), installed in /usr/lib/lv2.
 .
 The package also holds amberlow, a command-line host that renders audio
 files through the plug-in, shows its programs and preset files, draws or
 opens its editor, and runs it live as a JACK client.
CONTROL
(cd "$package" && find usr -type f | LC_ALL=C sort | xargs md5sum) >"$package/DEBIAN/md5sums"
chmod 644 "$package/DEBIAN/control" "$package/DEBIAN/md5sums"

find "$package" -exec touch --no-dereference -d "@$epoch" {} +
dpkg-deb --root-owner-group -Zxz --build "$package" "$out" >/dev/null
