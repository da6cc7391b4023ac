#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs README's Lazarus recipe by hand: Lazarus on a virtual X server with a fresh configuration
# that holds the external tool "quorin-gen --check" (program quorin-gen, parameters
# "--check --format=fpc $EdFile()", the FPC scanner), a file with findings after multi-byte
# characters, an emoji and tabs open in the editor, the tool started from the Tools menu, and a
# picture of the screen saved. Look at the picture: every finding must be in the Messages window
# with its icon; double-click each (run without --screenshot-only under a real display to do so)
# and the caret must stand on the first character of the field the finding names.
#
#   tools/lazarus-check.sh [QUORIN_GEN] [PICTURE.png]
#
# Needs the Debian packages lazarus-ide-gtk2-2.2, lazarus-src-2.2 (the IDE checks its directory),
# xvfb, openbox, xdotool and imagemagick. It is not part of `make test`: Lazarus is too heavy to
# install and start on every run. In the runs made so far the tool ran with the right arguments,
# but the Messages window stayed empty: see what the picture shows before trusting the recipe.
set -euo pipefail
gen=$(realpath "${1:-build/release/cli/quorin-gen}")
picture=$(realpath -m "${2:-build/lazarus-check.png}")
for tool in lazarus-ide fpc xvfb-run openbox xdotool import; do
    command -v "$tool" >/dev/null || {
        echo "lazarus-check.sh: '$tool' is missing; install lazarus-ide-gtk2-2.2, lazarus-src-2.2, xvfb, openbox, xdotool and imagemagick" >&2
        exit 1
    }
done
[ -x "$gen" ] || { echo "lazarus-check.sh: $gen is not built; run 'make test' first" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config" "$work/dir with blanks"
source="$work/dir with blanks/settings.pas"
printf 'unit Settings;\n{$mode objfpc}{$H+}\ninterface\ntype\n  TConn = record\n    { Größe } Port: Word;\n\t{😀}\tSize: Int64;\n    A: Integer; Übrig: Integer;\n  end;\nimplementation\nend.\n' \
    >"$source"
echo "The findings, as Lazarus should list them:"
"$gen" --check --format=fpc "$source" || true

# The external tool as the Tools > Configure External Tools dialog stores it, and the IDE's own
# directories, so that the first start does not stop at the set-up dialog for long.
lazarus_dir=${LAZARUS_DIR:-/usr/lib/lazarus/$(ls /usr/lib/lazarus | sort -V | tail -n 1)}
lazarus_version=$(dpkg-query -W -f='${Version}' lazarus-ide-2.2 2>/dev/null || true)
cat >"$work/config/environmentoptions.xml" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<CONFIG>
  <EnvironmentOptions>
    <Version Value="110" Lazarus="$lazarus_version"/>
    <LazarusDirectory Value="$lazarus_dir/"/>
    <CompilerFilename Value="$(command -v fpc)"/>
    <FPCSourceDirectory Value="/usr/share/fpcsrc/\$(FPCVer)/"/>
    <ExternalTools Count="1" Version="3">
      <Tool1>
        <Format Version="3"/>
        <Title Value="quorin-gen --check"/>
        <Filename Value="$gen"/>
        <CmdLineParams Value="--check --format=fpc \$EdFile()"/>
        <WorkingDirectory Value="$work"/>
        <Scanners>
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
    import -window root "$4"
    kill "$ide" 2>/dev/null || true
' _ "$lazarus_dir" "$work/config" "$source" "$picture"
echo "Saved $picture: check that the Messages window lists the findings above with their icons."
