#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Writes the Windows download: a zip of the programs, README.txt and LICENSE.txt with CR LF line
# ends as Windows' editors expect, and each manual page as plain text (NAME.txt, also CR LF). Every
# file carries the release date, so that the same sources give the same zip.
# Usage: make-download.sh ZIP RELEASE_DATE SOURCE_DIR PROGRAM.exe... -- MANUAL_PAGE.1...
set -euo pipefail
zip=$(realpath -m "$1") date=$2 source=$3
shift 3
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
folder=$stage/$(basename "$zip" .zip)
mkdir -p "$folder"
while [ "$1" != -- ]; do
    cp "$1" "$folder/"
    shift
done
shift
crlf() { sed 's/\r$//; s/$/\r/'; }
crlf <"$source/README.md" >"$folder/README.txt"
crlf <"$source/LICENSE" >"$folder/LICENSE.txt"
for page in "$@"; do
    # Plain text: no escape sequences, no overstruck bold or underline.
    groff -man -t -Tutf8 -P-cbou "$page" | crlf >"$folder/$(basename "$page" .1).txt"
done
touch -d "$date 00:00:00 UTC" "$folder" "$folder"/*
rm -f "$zip"
(cd "$stage" && TZ=UTC zip -q -X -r "$zip" "$(basename "$folder")")
echo "Wrote $zip"
