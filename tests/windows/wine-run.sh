#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a Windows program under wine, as ctest and the tests do. Wine's own start-up failure (about
# one run in two thousand: status 1, no output, "wine: failed to map the shared user data" on
# standard error) is retried a few times, and each retry is named on standard error. Standard input
# goes to the program untouched; its output is held until it ends, so that a failed start is seen
# to have written nothing.
# Usage: wine-run.sh PROGRAM.exe [ARGUMENT]...   WINEPREFIX names the wine prefix (made when missing;
#        without a program, only that is done).
set -u
# Wine's own messages off, but for the errors of its memory set-up, which name a failed start.
export WINEDEBUG=-all,err+virtual
prefix=${WINEPREFIX:-$HOME/.wine}
export WINEPREFIX=$prefix
wine=$(command -v wine || command -v wine64) || { echo "wine-run.sh: wine is not installed" >&2; exit 127; }

# The first run makes the prefix; runs that start together wait for it. Its registry is written
# when the wine server ends, which is waited for.
if [ ! -f "$prefix/system.reg" ]; then
    mkdir -p "$(dirname "$prefix")"
    (flock 9 && [ -f "$prefix/system.reg" ] ||
        { "$wine" wineboot --init >/dev/null 2>&1; wineserver -w; }) 9>"$prefix.lock"
fi

[ $# -gt 0 ] || exit 0

attempts=5
out=$(mktemp) && err=$(mktemp) || exit 2
trap 'rm -f "$out" "$err"' EXIT
for ((attempt = 1; ; attempt++)); do
    "$wine" "$@" >"$out" 2>"$err"
    status=$?
    if [ "$status" -eq 1 ] && [ ! -s "$out" ] && grep -q 'wine: failed' "$err" && ((attempt < attempts)); then
        echo "wine-run.sh: wine failed to start ($(head -n 1 "$err")); retry $attempt of $((attempts - 1))" >&2
        continue
    fi
    cat "$out"
    cat "$err" >&2
    exit "$status"
done
