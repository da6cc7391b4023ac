#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Peak resident memory of quorin-gen against its budget of 1.5 x input + 32 MiB, whatever the output:
# the 50 MB benchmark corpus in both modes (from a file and from a pipe), and a 1 MB input whose
# record name (no leading "T", so never cut) is repeated in every statement, giving gigabytes of
# output, written to /dev/null. Usage: bench/peak-memory.sh BUILD_DIR
set -euo pipefail

build=${1:?usage: bench/peak-memory.sh BUILD_DIR}
work=$build/bench/peak-memory
mkdir -p "$work"
"$build/bench/quorin-corpus" 50 "$work/corpus.pas"
# 16 KiB of name, then about 1 MB of fields.
{ printf '%016384d = record\r\n' 0; for ((i = 0; i < 70000; i++)); do printf 'F%d : Integer;\n' "$i"; done; } \
    >"$work/long-name.pas"

gen=$build/cli/quorin-gen
printf '\nquorin-gen peak memory, measured with /usr/bin/time -v; budget 1.5 x input + 32 MiB\n'
printf '%-24s %11s %13s %14s %12s %7s %10s\n' run 'input bytes' 'output bytes' 'peak RSS (KiB)' 'budget (KiB)' 'within' 'wall time'
measure() { # measure NAME INPUT OUTPUT_BYTES COMMAND...
    local name=$1 input=$2 output=$3
    shift 3
    /usr/bin/time -v "$@" 2>"$work/time" >/dev/null
    local bytes rss wall budget
    bytes=$(stat -c %s "$input")
    rss=$(sed -n 's/^\s*Maximum resident set size (kbytes): //p' "$work/time")
    wall=$(sed -n 's/^\s*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$work/time")
    budget=$(((bytes * 3 / 2 + 32 * 1048576) / 1024))
    printf '%-24s %11d %13s %14d %12d %7s %10s\n' "$name" "$bytes" "$output" "$rss" "$budget" \
        "$([ "$rss" -le "$budget" ] && echo yes || echo NO)" "$wall"
}
for mode in load save; do
    output=$("$gen" --$mode "$work/corpus.pas" | wc -c)
    measure "50 MB corpus, $mode" "$work/corpus.pas" "$output" "$gen" --$mode "$work/corpus.pas"
done
output=$("$gen" "$work/corpus.pas" | wc -c)
measure "50 MB corpus from a pipe" "$work/corpus.pas" "$output" bash -c 'exec "$0" <"$1"' "$gen" "$work/corpus.pas"
output=$("$gen" "$work/long-name.pas" | wc -c)
measure "1 MB, long record name" "$work/long-name.pas" "$output" "$gen" "$work/long-name.pas"
rm -f "$work/corpus.pas" "$work/long-name.pas"
