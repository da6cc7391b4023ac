#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Lints installed documents with the tools Debian users' systems read them with; status 77 (skipped)
# when a tool is missing.
# Usage: lint-test.sh man PAGE.1... | desktop FILE.desktop | metainfo FILE.metainfo.xml
set -u
kind=$1
shift
case "$kind" in
    man) tools=(groff mandoc) ;;
    desktop) tools=(desktop-file-validate) ;;
    metainfo) tools=(appstreamcli) ;;
    *) echo "lint-test.sh: unknown kind '$kind'" >&2; exit 2 ;;
esac
for tool in "${tools[@]}"; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

failures=0
for file in "$@"; do
    case "$kind" in
        # groff prints warnings only, mandoc every finding down to style remarks; both must be silent.
        man) messages=$(groff -ww -z -man "$file" 2>&1; mandoc -T lint -W all "$file" 2>&1) ;;
        desktop) messages=$(desktop-file-validate "$file" 2>&1) ;;
        metainfo) messages=$(appstreamcli validate --pedantic --no-net --no-color "$file" 2>&1 |
                                 grep -v '^✔ Validation was successful\.$') ;;
    esac
    if [ -n "$messages" ]; then
        echo "FAIL: $file"
        echo "$messages"
        failures=$((failures + 1))
    fi
done
echo "$# files linted, $failures with findings"
[ "$failures" -eq 0 ]
