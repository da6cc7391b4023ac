#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the build into an empty folder under the prefix /usr and compares the installed files
# with the committed list, which is also the Debian package's contents: nothing missing, nothing more.
# Usage: installed-files-test.sh BUILD_DIR EXPECTED_LIST
set -u
build=$1
expected=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

DESTDIR=$work/root cmake --install "$build" --prefix /usr >"$work/log" 2>&1 || {
    cat "$work/log"
    exit 1
}
(cd "$work/root" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort) >"$work/installed"
if ! diff -u "$expected" "$work/installed"; then
    echo "FAIL: installed files differ from $expected (- expected, + installed)"
    exit 1
fi
echo "$(wc -l <"$work/installed") installed files, as expected"
