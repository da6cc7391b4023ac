#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Whole-process time of quorin-gen --load on the 20 and 100 MB benchmark corpora, to a file and to a
# pipe, side by side with the read-and-write floor (quorin-floor: reads the input, writes as many
# bytes) and with quorin-gen built from an earlier commit. Medians of hyperfine runs.
# Usage: bench/process-compare.sh BUILD_DIR [OLD_COMMIT]
set -euo pipefail

build=${1:?usage: bench/process-compare.sh BUILD_DIR [OLD_COMMIT]}
# The generator before the filter streamed its output.
old_commit=${2:-71415fd}
root=$(cd "$(dirname "$0")/.." && pwd)
work=$build/bench/process-compare
mkdir -p "$work"

old=
if git -C "$root" rev-parse -q --verify "$old_commit^{commit}" >/dev/null; then
    old=$work/old/build/cli/quorin-gen
    if [ ! -x "$old" ]; then
        echo "Building quorin-gen of $old_commit for comparison"
        rm -rf "$work/old"
        mkdir -p "$work/old"
        git -C "$root" archive "$old_commit" | tar -x -C "$work/old"
        cmake -G Ninja -Wno-dev -S "$work/old" -B "$work/old/build" -DCMAKE_BUILD_TYPE=Release \
            -DQUORIN_BUILD_TESTS=OFF -DQUORIN_BUILD_GUI=OFF >/dev/null
        cmake --build "$work/old/build" --target quorin-gen >/dev/null
    fi
else
    echo "Commit $old_commit not found: no comparison with the earlier quorin-gen"
fi

gen=$build/cli/quorin-gen
floor=$build/bench/quorin-floor
median() { # median CSV NAME: the median in milliseconds
    awk -F, -v name="$2" '$1 == name { printf "%.1f", $4 * 1000 }' "$1"
}

printf '\nquorin-gen --load, whole process, medians in ms (hyperfine)\n'
printf '%-6s %-5s %10s %10s %10s %10s %10s\n' input to quorin-gen floor old 'x floor' 'old / new'
for mb in 20 100; do
    corpus=$work/corpus-$mb.pas
    "$build/bench/quorin-corpus" "$mb" "$corpus"
    output_bytes=$("$gen" "$corpus" | wc -c)
    runs=$((mb == 20 ? 5 : 3))
    for to in file pipe; do
        where=$([ "$to" = file ] && echo "$work/output" || echo pipe)
        commands=(-n quorin-gen "$gen $corpus" -n floor "$floor $output_bytes $corpus")
        [ -z "$old" ] || commands+=(-n old "$old $corpus")
        hyperfine -N --warmup 1 --runs "$runs" --output="$where" --export-csv "$work/times.csv" \
            "${commands[@]}" >/dev/null
        new_ms=$(median "$work/times.csv" quorin-gen)
        floor_ms=$(median "$work/times.csv" floor)
        old_ms=$(median "$work/times.csv" old)
        printf '%-6s %-5s %10s %10s %10s %10s %10s\n' "${mb}MB" "$to" "$new_ms" "$floor_ms" "${old_ms:--}" \
            "$(awk -v a="$new_ms" -v b="$floor_ms" 'BEGIN { printf "%.2f", a / b }')" \
            "$([ -z "$old_ms" ] && echo - || awk -v a="$old_ms" -v b="$new_ms" 'BEGIN { printf "%.1f", a / b }')"
    done
    rm -f "$corpus" "$work/output"
done
