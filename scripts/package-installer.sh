#!/usr/bin/env bash
# Builds the Windows installer (scripts/installer.nsi) with makensis:
#   scripts/package-installer.sh DLL BANK README VERSION OUT.exe [MAKENSIS OPTIONS...]
# README is the text read-me with Windows line ends. The files are packed under the names the
# installer gives them in the plug-in folder, which other vendors share: TavAmberlow.dll,
# TavAmberlow-Factory.tvb, TavAmberlow-README.txt.
# makensis stores each file's time, which becomes the installed file's time, and nothing else that
# changes from run to run (the header's date is its stub's): the staged copies are all dated
# SOURCE_DATE_EPOCH, so the same inputs give the same bytes.
# The options go to makensis before the script: the tests ask for a quicker compressor, as the
# release's best one takes seconds of a busy machine over the test build's DLL.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
epoch="${SOURCE_DATE_EPOCH:?SOURCE_DATE_EPOCH must be set}"
version="$4"
out="$(realpath -m "$5")"

stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
install -m 644 "$1" "$stage/TavAmberlow.dll"
install -m 644 "$2" "$stage/TavAmberlow-Factory.tvb"
install -m 644 "$3" "$stage/TavAmberlow-README.txt"
touch -d "@$epoch" "$stage"/*

makensis -V2 -NOCD "${@:6}" -DVERSION="$version" -DSTAGE="$stage" -DOUTFILE="$out" \
    "$root/scripts/installer.nsi"
