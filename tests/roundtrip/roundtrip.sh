#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Proves that the generated code compiles and works: generates the load and save procedures for
# Records.inc, completes them into a unit as a user would, compiles that unit with a test
# program using Free Pascal, and runs save, clear, load and check through a real INI file.
# Usage: roundtrip.sh QUORIN_GEN SOURCE_DIR WORK_DIR   (exit 77, "skipped", without fpc)
set -euo pipefail

gen=$1
src=$2
work=$3
if ! command -v fpc >/dev/null; then
    echo "fpc not found: round trip skipped"
    exit 77
fi
rm -rf "$work"
mkdir -p "$work"

"$gen" --load "$src/Records.inc" >"$work/load.txt"
"$gen" --save "$src/Records.inc" >"$work/save.txt"

# The generated var section declares the record variables, which both procedures must share.
# A user moves them to the unit and declares the INI object in their place.
record_variables() {
    awk '{ sub(/\r$/, "") } inVar && $0 == "" { exit } inVar { print } $0 == "var" { inVar = 1 }' "$1"
}
with_ini_variable() {
    awk '{ sub(/\r$/, "") }
         inVar && $0 == "" { print "  Ini : TIniFile;"; inVar = 0 }
         inVar { next }
         { print }
         $0 == "var" { inVar = 1 }' "$1"
}

[ -n "$(record_variables "$work/load.txt")" ] || { echo "no record variables in the generated code"; exit 1; }
[ "$(record_variables "$work/load.txt")" = "$(record_variables "$work/save.txt")" ] ||
    { echo "load and save declare different record variables"; exit 1; }

{
    printf 'unit GeneratedParams;\n\n{$mode objfpc}{$H+}\n\ninterface\n\nuses\n  IniFiles, SysUtils;\n\ntype\n'
    cat "$src/Records.inc"
    printf '\nvar\n'
    record_variables "$work/load.txt"
    printf '\nprocedure LoadParamFromFile(const AFileName:TFileName);\n'
    printf 'procedure SaveParamToFile(const AFileName:TFileName);\n\nimplementation\n\n'
    with_ini_variable "$work/load.txt"
    printf '\n\n'
    with_ini_variable "$work/save.txt"
    printf '\n\nend.\n'
} >"$work/GeneratedParams.pas"

if ! fpc -vew -Fu"$work" -FE"$work" -FU"$work" "$src/RoundTrip.pas" >"$work/fpc.log" 2>&1; then
    cat "$work/fpc.log"
    echo "--- the completed unit:"
    cat -n "$work/GeneratedParams.pas"
    exit 1
fi
"$work/RoundTrip" "$work/params.ini"
