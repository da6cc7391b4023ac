#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every C++ source of the project must be as clang-format leaves it, so that the tree stays formatted.
# Usage: format-test.sh SOURCE_DIR   (exit 77 when clang-format is not installed)
set -u
command -v clang-format >/dev/null || { echo "clang-format is not installed (Debian package clang-format); skipped"; exit 77; }
cd "$1" || exit 1
unformatted=0
while IFS= read -r -d '' file; do
    if ! clang-format --dry-run -Werror "$file" >/dev/null 2>&1; then
        echo "not formatted: $file (run: clang-format -i $file)"
        unformatted=$((unformatted + 1))
    fi
done < <(find . -path ./build -prune -o -path ./.git -prune -o \( -name '*.cpp' -o -name '*.h' \) -type f -print0 | sort -z)
[ "$unformatted" -eq 0 ] && echo "all sources formatted"
[ "$unformatted" -eq 0 ]
