#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs each libFuzzer target for SECONDS, one after another on one core, starting from its
# committed seeds. New inputs go to BUILD_DIR/corpus/<target>, findings to BUILD_DIR/artifacts.
# Usage: fuzz/run-fuzzers.sh BUILD_DIR SECONDS
set -euo pipefail

build=${1:?usage: fuzz/run-fuzzers.sh BUILD_DIR SECONDS}
seconds=${2:?usage: fuzz/run-fuzzers.sh BUILD_DIR SECONDS}
here=$(cd "$(dirname "$0")" && pwd)
declare -A dictionaries=(
    [find_wildcard_match_fuzzer]=wildcard.dict
    [wildcard_replace_fuzzer]=wildcard.dict
    [generate_param_code_fuzzer]=generate_param_code.dict
    [diagnostics_fuzzer]=diagnostics.dict
    [corrected_code_fuzzer]=diagnostics.dict
)
# The pathological shapes of the checks and the corrected code (deep nesting, long names, many
# fields under one header) need room to grow; the other targets keep libFuzzer's default.
declare -A max_lengths=([diagnostics_fuzzer]=65536 [corrected_code_fuzzer]=65536)

summary=()
for target in find_wildcard_match_fuzzer wildcard_replace_fuzzer generate_param_code_fuzzer diagnostics_fuzzer \
    corrected_code_fuzzer; do
    mkdir -p "$build/corpus/$target" "$build/artifacts"
    log=$build/$target.log
    echo "== $target for ${seconds}s (log: $log)"
    status=0
    "$build/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 ${max_lengths[$target]:+-max_len=${max_lengths[$target]}} \
        -dict="$here/${dictionaries[$target]}" -artifact_prefix="$build/artifacts/$target-" \
        "$build/corpus/$target" "$here/corpus/$target" >"$log" 2>&1 || status=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    summary+=("$(printf '%-28s %12s executions  %s' "$target" "${runs:-?}" \
        "$([ $status -eq 0 ] && echo 'nothing found' || echo "FAILED, see $log")")")
    if [ $status -ne 0 ]; then
        tail -n 30 "$log"
        break
    fi
done
printf '%s\n' "${summary[@]}"
[ $status -eq 0 ]
