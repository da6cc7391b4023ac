# SPDX-License-Identifier: MIT
# Sourced by the shell tests: named checks that count passes and failures, and the closing line.
failures=0
passes=0
# The names of checks that do not apply where the test runs; each is named as skipped.
skipped=()

check() { # check NAME CONDITION...
    local name=$1 skip
    shift
    for skip in "${skipped[@]}"; do
        [ "$skip" = "$name" ] && { echo "SKIPPED: $name"; return; }
    done
    if "$@"; then
        passes=$((passes + 1))
    else
        echo "FAIL: $name"
        failures=$((failures + 1))
    fi
}

# Prints the counts; the status is 0 only when nothing failed.
finish_checks() {
    echo "$passes passed, $failures failed"
    [ "$failures" -eq 0 ]
}
