#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows filter writing to a console: wine, given a terminal, makes one, whose code page is not
# UTF-8. Messages and code in any script must show as the text they are, not as their UTF-8 bytes
# read in the console's code page.
# Usage: console-test.sh WINE_RUN QUORIN_GEN.exe   WINEPREFIX names the wine prefix.
set -u
wine_run=$1 gen=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/../checks.sh"
command -v script >/dev/null || { echo "script (util-linux) is not installed: skipped"; exit 77; }
wine=$(command -v wine || command -v wine64) || { echo "wine is not installed: skipped"; exit 77; }
export WINEDEBUG=-all LANG=C.UTF-8 LC_ALL=C.UTF-8
retries=0

# Runs the filter with a terminal as its standard output and error; the terminal's text in
# $work/console. Wine's rare failure to start leaves no text at all, and is retried.
on_console() {
    local attempt
    for attempt in 1 2 3; do
        # Without the terminal's own escape sequences, which wine's console puts between writes.
        (cd "$work" && script -qec "$(printf '%q ' "$wine" "$gen" "$@")" /dev/null) </dev/null 2>&1 |
            sed 's/\x1b\[[0-9;?]*[A-Za-z]//g' >"$work/console"
        grep -q 'quorin-gen\|INI Lines' "$work/console" && return
        retries=$((retries + 1))
    done
}

# The text a console shows, against the bytes written to a pipe: the same but for the console's CR
# before each line end and the blanks at a line's ends, which it may draw as cursor moves. The wine
# runner's notes of a retried start are not the filter's.
same_as_in_a_pipe() {
    (cd "$work" && "$wine_run" "$gen" "$@") 2>&1 |
        sed '/^wine-run.sh: /d; s/^ *//; s/ *\r\?$//' >"$work/pipe"
    sed 's/^ *//; s/ *\r*$//' "$work/console" | cmp -s - "$work/pipe"
}

on_console Жук日本-нет.pas
check "a message names a file in another script as it is" grep -qF "cannot open 'Жук日本-нет.pas'" "$work/console"
printf 'TΦόρμα = record\r\n  Ширина: Integer;\r\nend;\r\n' >"$work/form.pas"
on_console form.pas
check "code in another script shows as it is" grep -qF "Ширина=" "$work/console"
check "a record in another script shows as it is" grep -qF "[Φόρμα]" "$work/console"
check "code in another script shows as the bytes in a pipe" same_as_in_a_pipe form.pas
# Enough text to fill the output buffer many times.
{ printf 'TЖ = record\r\n'; for ((i = 0; i < 4000; i++)); do printf '  日本語の設定%d: Integer;\r\n' "$i"; done; } \
    >"$work/many.pas"
on_console --save many.pas
check "many writes show as the bytes in a pipe" same_as_in_a_pipe --save many.pas
echo "wine failed to start $retries times, each run again"
finish_checks
