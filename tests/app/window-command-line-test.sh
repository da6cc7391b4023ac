#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The window's command line without a display: --help and --version answer on standard output,
# anything unknown is one line on standard error and status 2, as is a start without a usable display
# (none named, or one that is not there), and Qt's own options still start it.
# Usage: window-command-line-test.sh QUORIN VERSION
set -u
quorin=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
failures=0

# Each case: expected status | expected stdout (a grep -x pattern, empty for none) | stderr pattern | arguments
cases=(
    "0|Usage: quorin .*||--help"
    "0|Usage: quorin .*||-h"
    "0|quorin $version||--version"
    "0|quorin $version||-platform offscreen --version"
    "0|quorin $version||--platform offscreen -style=fusion -reverse --version"
    "0|Usage: quorin .*||-qwindowtitle --version --help"
    "2||quorin: unknown option '--bogus' (try --help)|--bogus"
    "2||quorin: unknown option '-reverse=1' (try --help)|-reverse=1"
    "2||quorin: unexpected argument 'notes.pas': the window opens no files (try --help)|notes.pas"
    "2||quorin: option '-platform' needs a value (try --help)|-platform"
    "2||quorin: cannot open the window: no usable display; start it from a desktop session, over 'ssh -X', or on a virtual X server with 'xvfb-run -a quorin'|"
    "2||quorin: cannot open the window: no usable display; start it from a desktop session, over 'ssh -X', or on a virtual X server with 'xvfb-run -a quorin'|-display :93"
)
for case in "${cases[@]}"; do
    IFS='|' read -r status out err args <<<"$case"
    read -r -a argv <<<"$args"
    "$quorin" "${argv[@]}" >"$work/out" 2>"$work/err"
    got=$?
    problem=
    [ "$got" -eq "$status" ] || problem="status $got, expected $status"
    if [ -n "$out" ]; then
        head -n 1 "$work/out" | grep -qx -- "$out" || problem+=" stdout: $(head -c 200 "$work/out")"
    else
        [ ! -s "$work/out" ] || problem+=" unexpected stdout: $(head -c 200 "$work/out")"
    fi
    if [ -n "$err" ]; then
        [ "$(cat "$work/err")" = "$err" ] || problem+=" stderr: $(head -c 200 "$work/err")"
    else
        [ ! -s "$work/err" ] || problem+=" unexpected stderr: $(head -c 200 "$work/err")"
    fi
    if [ -n "$problem" ]; then
        echo "FAIL: quorin $args: $problem"
        failures=$((failures + 1))
    fi
done

# Qt's -platform option still reaches Qt: the window runs offscreen until it is stopped.
timeout 3 "$quorin" -platform offscreen >"$work/out" 2>"$work/err"
got=$?
if [ "$got" -ne 124 ]; then
    echo "FAIL: quorin -platform offscreen ended with status $got before it was stopped: $(head -c 300 "$work/err")"
    failures=$((failures + 1))
fi

echo "${#cases[@]} cases and one window run, $failures failed"
[ "$failures" -eq 0 ]
