#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Free Pascal's run-time library for 64-bit Windows from Debian's fpc sources (Debian has no
# win64 units), with the units the proof's programs use, and writes OUT_DIR/fpc-win64.cfg, the
# compiler options that make programs with them. A build of the same compiler and sources is kept.
# Usage: build-win64-rtl.sh OUT_DIR   (exit 77 without fpc or its sources)
set -eu
out=$(realpath -m "$1")
command -v fpc >/dev/null || { echo "fpc is not installed: skipped"; exit 77; }
version=$(fpc -iV)
src=/usr/share/fpcsrc/$version
[ -f "$src/rtl/win64/system.pp" ] ||
    { echo "no fpc sources in $src (Debian package fpc-source-$version): skipped"; exit 77; }
rtl=$src/rtl
units=$out/units
config=$out/fpc-win64.cfg
stamp="fpc $version, $(realpath "$src"), $(sha1sum <"${BASH_SOURCE[0]}")"
if [ -f "$config" ] && [ "$(cat "$out/stamp" 2>/dev/null)" = "$stamp" ]; then
    echo "win64 run-time of fpc $version: kept from an earlier build"
    exit 0
fi
rm -rf "$out"
mkdir -p "$units"
target=(-Twin64 -Px86_64 -FU"$units")
# One compile for win64, its messages kept in the log, which is shown when it fails.
compile() {
    fpc "${target[@]}" "$@" >>"$out/log" || { cat "$out/log"; exit 1; }
}
# The system unit and objpas first, as the library's own makefile does; then every other unit
# compiles on demand from its source folder.
compile -Us -Sg -Fi"$rtl/win64" -Fi"$rtl/win" -Fi"$rtl/inc" -Fi"$rtl/x86_64" "$rtl/win64/system.pp"
compile -Fu"$units" -I"$rtl/objpas" -I"$rtl/inc" "$rtl/objpas/objpas.pp"
sources=()
for dir in "$rtl/win64" "$rtl/win" "$rtl/win/wininc" "$rtl/inc" "$rtl/objpas" "$rtl/x86_64" \
    "$src/packages/rtl-objpas/src/win" "$src/packages/rtl-objpas/src/inc" "$src/packages/fcl-base/src"; do
    sources+=(-Fu"$dir" -Fi"$dir")
done
cat >"$out/units.pas" <<'PAS'
program units;
uses SysUtils, Classes, IniFiles, Types, Variants, DateUtils, Math, TypInfo, StrUtils;
begin
end.
PAS
compile -Fu"$units" "${sources[@]}" -Fi"$rtl/objpas/sysutils" -Fi"$rtl/objpas/classes" -FE"$out" "$out/units.pas"
printf '%s\n' -Twin64 -Px86_64 "-Fu$units" >"$config"
echo "$stamp" >"$out/stamp"
echo "win64 run-time of fpc $version: $(ls "$units"/*.ppu | wc -l) units built"
