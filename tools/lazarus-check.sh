#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs README's Lazarus recipe by hand: Lazarus on a virtual X server with a fresh configuration
# that holds the external tool "quorin-gen --check" (program quorin-gen, the parameters README
# gives, "Scan output for FPC messages" ticked), a file with findings after multi-byte
# characters, an emoji and tabs open in the editor, the tool started from the Tools menu, then
# each finding double-clicked in the Messages window. It saves a picture of the screen after the
# run and one after each double click: every finding must be in the Messages window with its
# icon, and after each double click the caret must stand on the first character of the field the
# finding names.
#
#   tools/lazarus-check.sh [QUORIN_GEN] [PICTURE.png]
#
# Needs the Debian packages lazarus-ide-gtk2-2.2, lazarus-src-2.2 (the IDE checks its directory),
# fpc-source, xvfb, openbox, xdotool and imagemagick. It is not part of `make test`: Lazarus is too
# heavy to install and start on every run.
set -euo pipefail
gen=$(realpath "${1:-build/release/cli/quorin-gen}")
picture=$(realpath -m "${2:-build/lazarus-check.png}")
for tool in lazarus-ide fpc xvfb-run openbox xdotool import; do
    command -v "$tool" >/dev/null || {
        echo "lazarus-check.sh: '$tool' is missing; install lazarus-ide-gtk2-2.2, lazarus-src-2.2, fpc-source, xvfb, openbox, xdotool and imagemagick" >&2
        exit 1
    }
done
[ -x "$gen" ] || { echo "lazarus-check.sh: $gen is not built; run 'make test' first" >&2; exit 1; }
params=$(tr '\n' ' ' <"$(dirname "$0")/../README.md" | grep -o 'the parameters `[^`]*`' | head -n 1 |
    sed 's/^the parameters `\(.*\)`$/\1/')
[ -n "$params" ] || { echo "lazarus-check.sh: README gives no parameters for Lazarus" >&2; exit 1; }

# Lazarus's FPC scanner reads Free Pascal's message file from <FPC source>/compiler/msg/errore.msg
# (or its own components/codetools/fpc.errore.msg). Debian installs it beside the compiler
# instead, and without it the scanner fails on every line ("Panic: internal error: Access
# violation" in the Messages window). The IDE gets a copy of the FPC source made of links,
# with the message file added.
fpc_version=$(fpc -iV)
fpc_source=/usr/share/fpcsrc/$fpc_version
msg_file=$(dirname "$(realpath "$(fpc -PB)")")/msg/errore.msg
[ -d "$fpc_source" ] || { echo "lazarus-check.sh: no FPC source in $fpc_source; install fpc-source" >&2; exit 1; }
[ -f "$msg_file" ] || { echo "lazarus-check.sh: no Free Pascal message file at $msg_file" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config" "$work/dir with blanks"
cp -rs "$fpc_source" "$work/fpcsrc"
[ -e "$work/fpcsrc/compiler/msg/errore.msg" ] || {
    mkdir -p "$work/fpcsrc/compiler/msg"
    ln -s "$msg_file" "$work/fpcsrc/compiler/msg/errore.msg"
}
source="$work/dir with blanks/settings.pas"
printf 'unit Settings;\n{$mode objfpc}{$H+}\ninterface\ntype\n  TConn = record\n    { Größe } Port: Word;\n\t{😀}\tSize: Int64;\n    A: Integer; Übrig: Integer;\n    { Größe 😀 } Farbe: TKind;\n  end;\nimplementation\nend.\n' \
    >"$source"
echo "The findings, as Lazarus should list them:"
# shellcheck disable=SC2086 # the parameters are split as Lazarus splits them
"$gen" ${params//\$EdFile()/} "$source" | tee "$work/findings" || true
count=$(wc -l <"$work/findings")

# The external tool as the Tools > Configure External Tools dialog stores it (a list in this file
# holds its length: without Count="1" the tool runs with no scanner and shows nothing), and the
# IDE's own directories, so that the first start does not stop at the set-up dialog for long.
lazarus_dir=${LAZARUS_DIR:-/usr/lib/lazarus/$(ls /usr/lib/lazarus | sort -V | tail -n 1)}
lazarus_version=$(dpkg-query -W -f='${Version}' lazarus-ide-2.2 2>/dev/null || true)
cat >"$work/config/environmentoptions.xml" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<CONFIG>
  <EnvironmentOptions>
    <Version Value="110" Lazarus="$lazarus_version"/>
    <LazarusDirectory Value="$lazarus_dir/"/>
    <CompilerFilename Value="$(command -v fpc)"/>
    <FPCSourceDirectory Value="$work/fpcsrc/"/>
    <ExternalTools Count="1" Version="3">
      <Tool1>
        <Title Value="quorin-gen --check"/>
        <Filename Value="$gen"/>
        <CmdLineParams Value="$params"/>
        <WorkingDirectory Value="$work"/>
        <Scanners Count="1">
          <Item1 Value="FPC"/>
        </Scanners>
      </Tool1>
    </ExternalTools>
  </EnvironmentOptions>
</CONFIG>
XML

# The IDE itself (lazarus-ide is a starter that drops the file argument when it restarts it).
xvfb-run -a -s '-screen 0 1280x1024x24' bash -c '
    openbox >/dev/null 2>&1 & sleep 1
    "$1/lazarus" --pcp="$2" --no-splash-screen "$3" >"$2/ide.log" 2>&1 & ide=$!
    # The set-up dialog of a first start (it complains about Fppkg): press its "Start IDE" button.
    for _ in $(seq 60); do w=$(xdotool search --name "Welcome to Lazarus" 2>/dev/null | head -n 1); [ -n "$w" ] && break; sleep 1; done
    if [ -n "$w" ]; then
        sleep 3
        eval "$(xdotool getwindowgeometry --shell "$w")"
        xdotool mousemove $((X + WIDTH - 65)) $((Y + HEIGHT - 45)) click 1
    fi
    for _ in $(seq 60); do m=$(xdotool search --name "^Lazarus IDE" 2>/dev/null | head -n 1); [ -n "$m" ] && break; sleep 1; done
    sleep 8
    # View > Messages, then Tools > "quorin-gen --check" (the sixth item, after Configure External Tools).
    xdotool windowactivate --sync "$m"; xdotool key alt+v; sleep 1; xdotool key --delay 200 Down Down Return; sleep 3
    xdotool windowactivate --sync "$m"; xdotool key alt+t; sleep 2
    xdotool key --delay 200 Down Down Down Down Down Return; sleep 10
    import -window root "$4.png"
    # Each finding in turn: the caret to the top of the file, a double click on its row (the rows
    # are 19 pixels high, the first one 8 below the top of the list), then a "@" typed where the
    # caret landed, so that the picture shows it, and taken back.
    msgs=$(xdotool search --name "^Messages\$" | head -n 1)
    editor=$(xdotool search --name "^Source Editor" | head -n 1)
    eval "$(xdotool getwindowgeometry --shell "$msgs")"
    for i in $(seq "$5"); do
        xdotool windowactivate --sync "$editor"; xdotool key ctrl+Home; sleep 1
        xdotool mousemove $((X + 300)) $((Y + 8 + 19 * (i - 1))) click --repeat 2 --delay 80 1; sleep 2
        xdotool windowactivate --sync "$editor"; xdotool type "@"; sleep 1
        import -window root "$4-$i.png"
        xdotool key ctrl+z; sleep 1
    done
    kill "$ide" 2>/dev/null || true
' _ "$lazarus_dir" "$work/config" "$source" "${picture%.png}" "$count"
echo "Saved $picture: the Messages window must list the findings above with their icons."
echo "Saved ${picture%.png}-1.png to ${picture%.png}-$count.png, one after double-clicking each finding:"
echo "in each, a \"@\" typed at the caret must stand right before the name of the field the finding names."
