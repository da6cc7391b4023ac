#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every C++ source of the project must be as clang-format leaves it, so that the tree stays formatted.
# Usage: format-test.sh SOURCE_DIR   (exit 77 when clang-format is not installed)
set -u
command -v clang-format >/dev/null || { echo "clang-format is not installed (Debian package clang-format); skipped"; exit 77; }
cd "$1" || exit 1
mapfile -d '' files < <(find . -path ./build -prune -o -path ./.git -prune -o \( -name '*.cpp' -o -name '*.h' \) \
    -type f -print0 | sort -z)
# clang-format names each file and line that differs; -Werror makes that a failure.
if clang-format --dry-run -Werror "${files[@]}"; then
    echo "all ${#files[@]} sources formatted"
else
    echo "some sources are not formatted: run clang-format -i on them"
    exit 1
fi
