#!/usr/bin/env bash
# Peak resident memory of quorin-gen on the 50 MB benchmark corpus, in both modes, against
# the budget of 3 x (input + output). Usage: bench/peak-memory.sh BUILD_DIR
set -euo pipefail

build=${1:?usage: bench/peak-memory.sh BUILD_DIR}
work=$build/bench/peak-memory
mkdir -p "$work"
"$build/bench/quorin-corpus" 50 "$work/corpus.pas"
input=$(stat -c %s "$work/corpus.pas")

printf '\nquorin-gen on the 50 MB corpus (%d bytes), measured with /usr/bin/time -v\n' "$input"
printf '%-6s %12s %14s %10s %10s\n' mode 'output bytes' 'peak RSS (KiB)' 'RSS/(in+out)' 'wall time'
for mode in load save; do
    /usr/bin/time -v "$build/cli/quorin-gen" --$mode "$work/corpus.pas" >"$work/out.$mode" 2>"$work/time.$mode"
    output=$(stat -c %s "$work/out.$mode")
    rss=$(sed -n 's/^\s*Maximum resident set size (kbytes): //p' "$work/time.$mode")
    wall=$(sed -n 's/^\s*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$work/time.$mode")
    ratio=$(awk -v r="$rss" -v i="$input" -v o="$output" 'BEGIN { printf "%.2f", r * 1024 / (i + o) }')
    printf '%-6s %12d %14d %10s %10s\n' "$mode" "$output" "$rss" "$ratio" "$wall"
    rm -f "$work/out.$mode"
done
rm -f "$work/corpus.pas"
