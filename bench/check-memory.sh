#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Peak resident memory and time of quorin-gen --check (or the MODE given, such as --fix) against its budget of 3 x input + 32 MiB: the
# 1 to 100 MB benchmark corpora and four inputs that are nearly all declarations, each 10 MB under
# one record header: "a:b;" lines, one line "a,a,a,...: Integer;" of five million names, one line
# of "a: Word;" fields and one line of "a{}" (a name and an empty comment). With a second build
# directory, that build is measured on the same inputs in turn.
# Usage: [MODE=--fix] bench/check-memory.sh BUILD_DIR [OTHER_BUILD_DIR]
set -euo pipefail
mode=${MODE:---check}

build=${1:?usage: bench/check-memory.sh BUILD_DIR [OTHER_BUILD_DIR]}
other=${2:-}
work=$build/bench/check-memory
mkdir -p "$work"
for mb in 1 10 20 50 100; do "$build/bench/quorin-corpus" "$mb" "$work/corpus-$mb.pas"; done
repeat() { # repeat TEXT BYTES: TEXT repeated to fill BYTES
    local text=$1 bytes=$2
    head -c "$bytes" < <(yes "$text" | tr -d '\n')
}
lines=$((10000000 / 5))
{ printf 'TR = record\n'; head -n "$lines" < <(yes 'a:b;'); printf 'end;\n'; } >"$work/a-b-lines.pas"
{ printf 'TR = record\n'; repeat 'a,' 9999950; printf 'a: Integer;\nend;\n'; } >"$work/a-comma-line.pas"
{ printf 'TR = record\n'; repeat 'a: Word;' 9999968; printf '\nend;\n'; } >"$work/word-line.pas"
{ printf 'TR = record\n'; repeat 'a{}' 9999975; printf '\nend;\n'; } >"$work/brace-line.pas"

printf '\nquorin-gen %s, peak memory and time (/usr/bin/time); budget 3 x input + 32 MiB\n' "$mode"
printf '%-16s %-12s %11s %10s %10s %7s %8s\n' input build 'input bytes' 'peak MiB' 'budget MiB' within seconds
for f in corpus-1 corpus-10 corpus-20 corpus-50 corpus-100 a-b-lines a-comma-line word-line brace-line; do
    input=$work/$f.pas
    bytes=$(stat -c %s "$input")
    budget=$(((bytes * 3 + 32 * 1048576) / 1048576))
    for dir in "$build" $other; do
        # Findings make the exit status non-zero; only the measurement matters here.
        /usr/bin/time -f '%M %e' -o "$work/time" "$dir/cli/quorin-gen" "$mode" "$input" >/dev/null 2>&1 || true
        read -r kib seconds < <(tail -n 1 "$work/time")
        printf '%-16s %-12s %11d %10d %10d %7s %8s\n' "$f" "$(basename "$dir")" "$bytes" $((kib / 1024)) "$budget" \
            "$([ $((kib / 1024)) -le "$budget" ] && echo yes || echo NO)" "$seconds"
    done
done
rm -f "$work"/*.pas "$work/time"
