#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every place that shows the version shows the project's one version number.
# Usage: version-test.sh VERSION QUORIN_GEN QUORIN BUILD_DIR
set -u
version=$1
build=$4
failures=0

# The first line the command writes must be the expected line.
check() { # check EXPECTED_LINE COMMAND...
    local expected=$1 got
    shift
    got=$("$@" 2>&1 | head -n 1)
    if [ "$got" != "$expected" ]; then
        echo "FAIL: $*: '$got', expected '$expected'"
        failures=$((failures + 1))
    fi
}

check "quorin-gen $version" "$2" --version
check "quorin $version" env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$3" --version
check "    <release version=\"$version\" date=\"$(grep -oE '^## [0-9.]+ - [0-9-]+$' "$(dirname "$0")/../../CHANGELOG.md" |
    head -n 1 | cut -d' ' -f4)\"/>" grep '<release ' "$build/app/io.github.quorin.quorin.metainfo.xml"
for page in quorin-gen quorin; do
    check "Quorin $version" sed -n 's/^\.TH [^ ]* 1 [^ ]* "\([^"]*\)".*/\1/p' "$build/man/$page.1"
done
check "quorin ($version) unstable; urgency=medium" zcat "$build/packaging/changelog.gz"
echo "$failures version mismatches"
[ "$failures" -eq 0 ]
