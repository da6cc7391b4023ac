#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs quorin-gen as editors and scripts do and checks its output bytes and exit statuses.
# Usage: quorin-gen-test.sh QUORIN_GEN GOLDEN_DIR SMALL_LIMIT_GEN SMALL_LIMIT [sanitized | wine]
# SMALL_LIMIT_GEN is the filter built with an input limit of SMALL_LIMIT bytes; "sanitized" skips the
# checks that limit the address space, which the sanitizers' shadow memory does not fit in. "wine"
# (the Windows filter, run by a script) skips them too, as wine needs more address space, and the
# file whose name holds a line break, which Windows does not allow.
set -u
gen=$(realpath "$1")
golden=$2
small_gen=$3
small_limit=$4
mode=${5:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/../checks.sh"
# Windows names hold no control characters, and a backslash there separates folders.
[ "$mode" = wine ] && skipped=("--check escapes the file name" "--check keeps backslashes and quotes in file names")

# Runs the filter with the given arguments, keeping stdout, stderr and the status.
run() {
    "$gen" "$@" >"$work/out" 2>"$work/err"
    status=$?
}

# The filter's own lines on stderr: the wine runner's notes of a retried start are not the filter's.
own_err_lines() {
    grep -vc '^wine-run.sh: ' "$work/err"
}

# A failure: status 2, nothing on stdout, one line on stderr that names the problem. What the
# filter wrote is shown when it is not that, so a failure in CI tells its own story.
failed_with() {
    [ "$status" -eq 2 ] && [ ! -s "$work/out" ] && [ "$(own_err_lines)" -eq 1 ] &&
        grep -q -- "$1" "$work/err" && return
    echo "status $status; stderr:"
    sed 's/^/  /' "$work/err"
    return 1
}

run "$golden/example.pas"
check "load is the default" cmp -s "$work/out" "$golden/example.load.txt"
run --save - <"$golden/example.pas"
check "save from standard input" cmp -s "$work/out" "$golden/example.save.txt"
run --save --load <"$golden/example.pas"
check "the last mode given wins" cmp -s "$work/out" "$golden/example.load.txt"

tr -d '\r' <"$golden/example.pas" >"$work/example-lf.pas"
run --save "$work/example-lf.pas"
check "LF-only input is read as CR LF" cmp -s "$work/out" "$golden/example.save.txt"
tr '\n' '\r' <"$work/example-lf.pas" >"$work/example-cr.pas"
run "$work/example-cr.pas"
check "CR-only input is read as CR LF" cmp -s "$work/out" "$golden/example.load.txt"

run --lf "$golden/example.pas"
{ tr -d '\r' <"$golden/example.load.txt"; echo; } >"$work/expected-lf"
check "--lf writes LF line ends, the last line ended too" cmp -s "$work/out" "$work/expected-lf"

run --help
check "--help prints usage" grep -q '^Usage: quorin-gen' "$work/out"
run --version
check "--version prints the version" grep -qE '^quorin-gen [0-9]+\.[0-9]+\.[0-9]+$' "$work/out"

run "$work/missing.pas"
check "a missing file is an error" failed_with "cannot open '.*missing.pas': No such file"
run "$work"
check "a directory is an error" failed_with "is a directory"
run --frobnicate
check "an unknown option is an error" failed_with "unknown option '--frobnicate'"
run a.pas b.pas
check "two input files are an error" failed_with "more than one input file"
# After "--" a name that looks like an option is a file name.
cp "$golden/example.pas" "$work/--save"
(cd "$work" && "$gen" -- --save >out 2>err)
status=$?
check "-- ends the options" [ "$status" -eq 0 ]
check "a file after -- is read, not taken as an option" cmp -s "$work/out" "$golden/example.load.txt"
if [ -w /dev/full ]; then
    "$gen" "$golden/example.pas" >/dev/full 2>"$work/err"
    status=$?
    : >"$work/out"
    check "a failed write is an error" failed_with "cannot write output: No space left"
fi

# "--" ends the options: what follows is the file, even when it looks like an option.
cp "$golden/example.pas" "$work/--save"
(cd "$work" && "$gen" -- --save >"$work/out" 2>"$work/err")
check "-- makes the next argument the file" cmp -s "$work/out" "$golden/example.load.txt"
run --save -- - <"$golden/example.pas"
check "- after -- is standard input" cmp -s "$work/out" "$golden/example.save.txt"
run -- "$golden/example.pas" --save
check "after -- a second name is a second file" failed_with "more than one input file"

# File names are quoted with control characters escaped: the message stays on one line.
run "$work/new"$'\n'"line"$'\e'"[31m.pas"
check "a control character in a file name is escaped" failed_with "cannot open '.*new\\\\nline\\\\x1b\[31m.pas'"

# The input limit: a regular file is refused by its size before it is read, a stream as soon as it
# passes the limit, and both with one line and status 2. The small-limit build shows the boundary.
head -c "$small_limit" /dev/zero | tr '\0' ' ' >"$work/at-limit"
"$small_gen" "$work/at-limit" >"$work/out" 2>"$work/err"
check "an input of exactly the limit is read" [ $? -eq 0 ]
"$small_gen" <"$work/at-limit" >"$work/out" 2>"$work/err"
check "a stream of exactly the limit is read" [ $? -eq 0 ]
printf ' ' >>"$work/at-limit"
"$small_gen" "$work/at-limit" >"$work/out" 2>"$work/err"
status=$?
check "a file one byte past the limit is refused" failed_with "'.*at-limit' is too large ($small_limit bytes at most)"
timeout 60 "$small_gen" < <(yes) >"$work/out" 2>"$work/err"
status=$?
check "an endless stream is refused once past the limit" failed_with "standard input is too large"
timeout 60 "$gen" /dev/zero >"$work/out" 2>"$work/err"
status=$?
check "/dev/zero is refused" failed_with "'/dev/zero' is too large"

# An LF input whose CR LF form is twice the limit is generated exactly, its last comment removed.
{ printf 'TFoo = record\n'; for ((i = 0; i < small_limit - 40; i++)); do printf '\n'; done; printf 'A : string; // int\r\n'; } \
    >"$work/lf-only"
"$small_gen" "$work/lf-only" >"$work/out" 2>"$work/err"
check "a comment past the limit in CR LF form is removed" grep -q "ReadString('Foo','A','')" "$work/out"

if [ -z "$mode" ]; then
    # A 3 GiB sparse file is refused by its size: read, it would not fit in 1 GiB of address space.
    truncate -s 3G "$work/huge"
    (ulimit -v 1048576 && exec "$gen" "$work/huge") >"$work/out" 2>"$work/err"
    status=$?
    check "a 3 GiB file is refused before it is read" failed_with "'.*huge' is too large"
    rm -f "$work/huge"
    # Running out of memory is one line and status 2.
    (ulimit -v 262144 && exec "$gen") < <(head -c 600M /dev/zero) >"$work/out" 2>"$work/err"
    status=$?
    check "out of memory is an error" failed_with "out of memory"
    # The output is written as it is made: a 1 MB input whose record name (no leading T, so never
    # cut) is repeated in each of 60,000 statements makes about 8 GB of code in 64 MiB.
    { printf '%065536d = record\r\n' 0; for ((i = 0; i < 60000; i++)); do printf 'F%d : Integer;\n' "$i"; done; } \
        >"$work/long-name"
    (ulimit -v 65536 && exec "$gen" "$work/long-name") >/dev/null 2>"$work/err"
    check "gigabytes of output in a few megabytes" [ $? -eq 0 ]
    # A --types source is read once however often, and by whatever path, it is named: 200 names
    # of one 1.4 MB source fit in 256 MiB, as 200 copies would not.
    for ((i = 0; i < 40000; i++)); do printf 'type TKind%d = (a%d, b%d);\n' "$i" "$i" "$i"; done >"$work/kinds.pas"
    types=()
    for ((i = 0; i < 100; i++)); do types+=(--types "$work/kinds.pas" --types "$work/./kinds.pas"); done
    (ulimit -v 262144 && exec "$gen" --check "${types[@]}" "$golden/example.pas") >"$work/out" 2>"$work/err"
    status=$?
    check "a --types source named 200 times is read once" [ "$status" -eq 0 ]
fi

# Any bytes give output: random binary with NULs, invalid UTF-8 and stray braces.
head -c 200000 /dev/urandom >"$work/binary"
printf 'TFoo = record\n\xff\xfe{ : \x00 }\r\n// x\n' >>"$work/binary"
run --save "$work/binary"
check "binary input gives output" [ "$status" -eq 0 ]
check "binary output starts with the sketch" grep -q '^{  --INI Lines--' "$work/out"
check "binary output ends with end;" [ "$(tail -c 4 "$work/out")" = "end;" ]

# --check: one finding per line, as compilers write them, and no code.
printf 'TConn = record\r\n  Host: string;\r\n  Port: Word;\r\n  Size: Int64;\r\nend;\r\n' >"$work/conn.pas"
run --check "$work/conn.pas"
printf '%s\n' \
    "$work/conn.pas:3:3: error: Port is a Word: the generated ReadString will not compile; read it with ReadInteger [Q302]" \
    "$work/conn.pas:4:3: warning: Size is an Int64: ReadInteger keeps only 32 bits; read it with ReadInt64 [Q305]" \
    >"$work/expected-check"
check "--check lists the findings" cmp -s "$work/out" "$work/expected-check"
check "--check exits 1 on an error or a warning" [ "$status" -eq 1 ]
run --check --save <"$work/conn.pas"
check "--check names standard input <stdin>" grep -q '^<stdin>:3:3: error: Port is a Word: the generated WriteString' "$work/out"
run --check "$golden/example.pas"
check "--check exits 0 on the example" [ "$status" -eq 0 ]
check "--check finds nothing in the example" [ ! -s "$work/out" ]
run --check "$work/binary"
check "--check takes binary input" [ "$status" -le 1 ]
run --check "$work/missing.pas"
check "--check on a missing file is an error" failed_with "cannot open '.*missing.pas'"
run --help
check "--help mentions --check" grep -q -- '--check' "$work/out"

# --format=fpc: Free Pascal's own form, which the IDE's message window reads.
run --check --format=fpc "$work/conn.pas"
printf '%s\n' \
    "$work/conn.pas(3,3) Error: Port is a Word: the generated ReadString will not compile; read it with ReadInteger [Q302]" \
    "$work/conn.pas(4,3) Warning: Size is an Int64: ReadInteger keeps only 32 bits; read it with ReadInt64 [Q305]" \
    >"$work/expected-fpc"
check "--format=fpc writes Free Pascal's form" cmp -s "$work/out" "$work/expected-fpc"
run --check --format=gcc "$work/conn.pas"
check "--format=gcc is the default form" cmp -s "$work/out" "$work/expected-check"
run --format=fpc "$work/conn.pas"
check "--format without --check is an error" failed_with "--format applies to --check only"
run --check --format=xml "$work/conn.pas"
check "an unknown format is an error" failed_with "unknown option '--format=xml'"
printf 'just some text\n' >"$work/plain.pas"
run --check --format=fpc "$work/plain.pas"
check "a text without records gets one finding" grep -qx "$work/plain.pas(1,1) Error: no line holds both .* \[Q101\]" "$work/out"

# Columns in each unit: the field after a tab, "Größe" and an emoji (a wide character, four bytes,
# two UTF-16 units); Free Pascal's form counts bytes.
printf 'TFoo = record\n\t{Größe😀} Port: Word;\nend;\n' >"$work/columns.pas"
column_of() { run --check "$@" "$work/columns.pas" && grep -oE '^[^:]*:2:[0-9]+' "$work/out" | sed 's/.*://'; }
check "bytes are the default column unit" [ "$(column_of)" = 16 ]
check "--column-unit=byte counts bytes" [ "$(column_of --column-unit=byte)" = 16 ]
check "--column-unit=char counts characters" [ "$(column_of --column-unit=char)" = 11 ]
check "--column-unit=display expands the tab and counts the emoji twice" [ "$(column_of --column-unit=display)" = 19 ]
check "--column-unit=utf-16 counts the emoji twice" [ "$(column_of --column-unit=utf-16)" = 12 ]
run --check --format=fpc "$work/columns.pas"
check "--format=fpc counts bytes" grep -q "columns.pas(2,16) Error: Port is a Word" "$work/out"
run --check --column-unit=bytes "$work/columns.pas"
check "an unknown column unit is an error" failed_with "unknown column unit 'bytes'"
run --check --format=fpc --column-unit=char "$work/columns.pas"
check "--column-unit with --format=fpc is an error" failed_with "--column-unit applies to --check in the gcc form only"
run --column-unit=char "$work/columns.pas"
check "--column-unit without --check is an error" failed_with "--column-unit applies to --check"

# --stdin-filename names standard input, for an editor that pipes an unsaved buffer.
run --check --stdin-filename 'dir with blank/a:b.pas' <"$work/conn.pas"
check "--stdin-filename names standard input" grep -q '^dir with blank/a:b.pas:3:3: error: Port' "$work/out"
run --check --stdin-filename=x.pas "$work/conn.pas"
check "--stdin-filename with a file is an error" failed_with "--stdin-filename applies to --check reading standard input"
run --stdin-filename=x.pas <"$work/conn.pas"
check "--stdin-filename without --check is an error" failed_with "--stdin-filename applies to --check"

# A file name with a line break and an escape byte stays on one line of text.
odd="$work/a
b"$'\x1b'"[31m.pas"
cp "$work/conn.pas" "$odd"
run --check "$odd"
escaped_on_one_line() {
    [ "$(wc -l <"$work/out")" -eq 2 ] && head -n 1 "$work/out" | grep -qF "$work/a\nb\x1b[31m.pas:3:3: error: Port"
}
check "--check escapes the file name" escaped_on_one_line
# Only control characters: a backslash, quote or blank stays as it is, as editors read the name.
cp "$work/conn.pas" "$work/back\\slash 'q'.pas"
run --check "$work/back\\slash 'q'.pas"
check "--check keeps backslashes and quotes in file names" grep -qF "$work/back\\slash 'q'.pas:3:3: error" "$work/out"

# --fix: the corrected code, with the records as parameters; --types learns types from a source.
printf 'TConn = record\r\n  Port: Word;\r\n  Shape: TShapeKind;\r\nend;\r\n' >"$work/fix.pas"
run --fix --save "$work/fix.pas"
check "--fix writes the corrected code" grep -q "^procedure SaveParamToFile(const AFileName: TFileName; const Conn: TConn);" "$work/out"
check "--fix names what it cannot store" grep -q "// Not handled: Conn.Shape: TShapeKind is declared outside" "$work/out"
printf 'type TShapeKind = (skCircle, skSquare);\n' >"$work/shapes.pas"
run --fix --types "$work/shapes.pas" --lf "$work/fix.pas"
check "--types makes a type known" grep -q "TypeInfo(TShapeKind), Ord(Conn.Shape)" "$work/out"
check "--fix --lf writes LF line ends" [ "$(grep -c $'\r' "$work/out")" -eq 0 ]
run --fix --types="$work/missing.pas" "$work/fix.pas"
check "a missing --types source is an error" failed_with "cannot open '.*missing.pas'"
run --fix --check "$work/fix.pas"
check "--fix with --check is an error" failed_with "--fix and --check cannot go together"
run --types "$work/shapes.pas" "$work/fix.pas"
check "--types without --fix or --check is an error" failed_with "--types applies to --fix and --check only"
run --check --types "$work/shapes.pas" "$work/fix.pas"
check "--types turns a note on an unknown type into a verdict" grep -q ":3:3: error: Shape is a TShapeKind (an enumeration)" "$work/out"
run --check --types "$work/shapes.pas" --types "$work/shapes.pas" "$work/fix.pas"
check "a --types source named twice gives the findings of one" \
    [ "$(grep -c "Shape is a TShapeKind" "$work/out")" -eq 1 ]
timeout 10 "$gen" --check --types /dev/zero "$work/fix.pas" >"$work/out" 2>"$work/err"
status=$?
check "--types refuses a device before reading it" failed_with "cannot read '/dev/zero': it is a device"
run --fix "$work/binary"
check "--fix takes binary input" [ "$(tail -c 4 "$work/out")" = "end;" ]
no_record_fixed() {
    [ "$status" -eq 1 ] && [ "$(own_err_lines)" -eq 1 ] &&
        grep -q ':1:1: error: the text declares no record type' "$work/err"
}
check "--fix on a text without a record exits 1 with one line on stderr" no_record_fixed

finish_checks
