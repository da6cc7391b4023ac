#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the Windows download: the files it holds, CR LF line ends in its texts, and programs that
# are stripped, carry their version and icon, and need no DLL but Windows' own.
# Usage: download-test.sh ZIP VERSION OBJDUMP WINDRES
set -u
zip=$1 version=$2 objdump=$3 windres=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/../checks.sh"

unzip -q "$zip" -d "$work"
folder=$work/quorin-$version-win64
for file in quorin-gen.exe quorin-gen.txt README.txt LICENSE.txt; do
    check "the download holds $file" [ -s "$folder/$file" ]
done
for text in "$folder"/*.txt; do
    check "$(basename "$text") ends every line with CR LF" [ "$(grep -c $'[^\r]$\|^$' "$text")" -eq 0 ]
done
check "the manual page is plain text" [ "$(grep -c $'\e\|\b' "$folder/quorin-gen.txt")" -eq 0 ]

# Windows' own libraries, which every Windows has.
system_dlls='^(KERNEL32|msvcrt|USER32|GDI32|COMCTL32|COMDLG32|SHELL32|ADVAPI32|UxTheme)\.dll$'
for program in "$folder"/*.exe; do
    name=$(basename "$program")
    "$objdump" -p "$program" | sed -n 's/^\tDLL Name: //p' >"$work/dlls"
    check "$name needs DLLs" [ -s "$work/dlls" ]
    check "$name needs no DLL but Windows' own" [ "$(grep -cvE "$system_dlls" "$work/dlls")" -eq 0 ]
    check "$name is stripped" [ "$("$objdump" -h "$program" | grep -c '\.debug')" -eq 0 ]
    "$windres" --input "$program" --output-format=rc >"$work/resources" 2>/dev/null
    check "$name carries its version" grep -q "VALUE \"FileVersion\", \"$version\"" "$work/resources"
    check "$name carries the icon" grep -q 'RT_GROUP_ICON' "$work/resources"
done
finish_checks
