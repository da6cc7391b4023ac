#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a Windows program under wine, as ctest and the tests do. Wine's own failures are retried a
# few times, each retry named on standard error, which is held until the program ends:
# - at start (about one run in two thousand: status 1, "wine: failed to map the shared user data",
#   before the program has read or written anything);
# - at exit (rarer: status 127, "Inconsistency detected by ld.so" from wine's loader after the
#   program has done its work). Output to a pipe or a file is then held too and only the last
#   run's is passed on; a program reading a pipe, or writing elsewhere (a terminal, a device),
#   cannot be run again, so that failure is passed on to the caller there (a file on standard
#   input is read again from its start);
# - any other failure in which the program wrote nothing and only wine spoke on standard error
#   (every program run this way writes output or a message of its own when it fails), where the
#   run can be made again.
# Standard input goes to the program untouched, and so does output to a terminal or a device.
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
err=$(mktemp) || exit 2
out=$(mktemp) || exit 2
trap 'rm -f "$err" "$out"' EXIT
# Whether a failed run held no word of the program's own: nothing on standard output and, on
# standard error, only wine's lines.
only_wine_spoke() {
    $held && [ ! -s "$out" ] && ! grep -qvE '^(err:|fixme:|warn:|wine|Inconsistency detected by ld\.so)' "$err"
}
held=false
[ -p /dev/stdout ] || [ -f /dev/stdout ] && held=true
for ((attempt = 1; ; attempt++)); do
    # A file on standard input that an earlier attempt has read is opened again from its start.
    ((attempt > 1)) && [ -f /dev/stdin ] && exec </dev/stdin
    if $held; then "$wine" "$@" >"$out" 2>"$err"; else "$wine" "$@" 2>"$err"; fi
    status=$?
    if ((attempt < attempts)); then
        if [ "$status" -eq 1 ] && grep -q 'wine: failed' "$err"; then
            echo "wine-run.sh: wine failed to start ($(head -n 1 "$err")); retry $attempt of $((attempts - 1))" >&2
            continue
        fi
        if [ "$status" -eq 127 ] && grep -q 'Inconsistency detected by ld.so' "$err" && $held && [ ! -p /dev/stdin ]; then
            echo "wine-run.sh: wine failed at exit ($(grep -m 1 'Inconsistency' "$err")); retry $attempt of $((attempts - 1))" >&2
            continue
        fi
        if [ "$status" -ne 0 ] && only_wine_spoke && [ ! -p /dev/stdin ]; then
            echo "wine-run.sh: wine failed (status $status, $(head -n 1 "$err")); retry $attempt of $((attempts - 1))" >&2
            continue
        fi
    fi
    $held && cat "$out"
    cat "$err" >&2
    exit "$status"
done
