#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs two builds of quorin-gen on every test input in every mode and counts the runs whose
# standard output, standard error and exit status differ: the proof that a change kept the output
# byte for byte. With "big", also the 1 to 100 MB benchmark corpora in CR LF and LF form
# (--check and --fix only up to 20 MB).
# Usage: bench/compare-outputs.sh NEW_QUORIN_GEN OLD_QUORIN_GEN [big QUORIN_CORPUS]
set -u
new=${1:?usage: bench/compare-outputs.sh NEW OLD [big QUORIN_CORPUS]}
old=${2:?usage: bench/compare-outputs.sh NEW OLD [big QUORIN_CORPUS]}
big=${3:-}
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

inputs=()
while IFS= read -r f; do inputs+=("$f"); done < <(find "$root/tests" "$root/fuzz/corpus" -type f \
    \( -path '*golden*' -o -path '*fuzz/corpus*' -o -path '*diagnostics/corpus*' -o -name '*.pas' \) | sort)
if [ "$big" = big ]; then
    corpus=${4:?big needs the quorin-corpus program}
    for mb in 1 10 20 50 100; do
        "$corpus" "$mb" "$work/corpus-$mb.pas"
        tr -d '\r' <"$work/corpus-$mb.pas" >"$work/corpus-$mb-lf.pas"
        inputs+=("$work/corpus-$mb.pas" "$work/corpus-$mb-lf.pas")
    done
fi
modes=("--load" "--save" "--load --lf" "--save --lf" "--check" "--check --save" "--check --format=fpc"
    "--fix" "--fix --save" "--fix --lf")
same=0
differ=0
for f in "${inputs[@]}"; do
    for m in "${modes[@]}"; do
        if [ "$(stat -c %s "$f")" -gt 30000000 ] && [[ $m == --fix* || $m == --check* ]]; then continue; fi
        # shellcheck disable=SC2086 # a mode is several words
        "$new" $m "$f" >"$work/new" 2>"$work/new-err"
        new_status=$?
        # shellcheck disable=SC2086
        "$old" $m "$f" >"$work/old" 2>"$work/old-err"
        old_status=$?
        if [ "$new_status" = "$old_status" ] && cmp -s "$work/new" "$work/old" && cmp -s "$work/new-err" "$work/old-err"; then
            same=$((same + 1))
        else
            differ=$((differ + 1))
            echo "differs: quorin-gen $m $f"
        fi
    done
done
echo "inputs: ${#inputs[@]}, runs: $((same + differ)), same: $same, different: $differ"
[ "$differ" -eq 0 ]
