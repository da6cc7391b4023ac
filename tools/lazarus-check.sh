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
# Needs the Debian packages lazarus-ide, xvfb, openbox, xdotool and imagemagick. It is not part of
# `make test`: Lazarus is too heavy to install and start on every run.
set -euo pipefail
gen=$(realpath "${1:-build/release/cli/quorin-gen}")
picture=$(realpath -m "${2:-build/lazarus-check.png}")
for tool in lazarus-ide xvfb-run openbox xdotool import; do
    command -v "$tool" >/dev/null || {
        echo "lazarus-check.sh: '$tool' is missing; install lazarus-ide, xvfb, openbox, xdotool and imagemagick" >&2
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

# The external tool as the Tools > Configure External Tools dialog stores it.
cat >"$work/config/environmentoptions.xml" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<CONFIG>
  <EnvironmentOptions>
    <Version Value="110"/>
    <ExternalTools Count="1">
      <Tool1>
        <Format Version="3"/>
        <Title Value="quorin-gen --check"/>
        <Filename Value="$gen"/>
        <CmdLineParams Value="--check --format=fpc \$EdFile()"/>
        <WorkingDirectory Value="$work"/>
        <Scanners Count="1">
          <Item1 Value="FPC"/>
        </Scanners>
      </Tool1>
    </ExternalTools>
  </EnvironmentOptions>
</CONFIG>
XML

xvfb-run -a -s '-screen 0 1280x1024x24' bash -c '
    openbox & sleep 1
    lazarus-ide --pcp="$1" "$2" & ide=$!
    # Wait for the source editor, then start the tool: Tools menu, the tool is its last item group.
    for _ in $(seq 120); do xdotool search --name "settings.pas" >/dev/null 2>&1 && break; sleep 1; done
    sleep 5
    xdotool search --name "Lazarus IDE" windowactivate --sync 2>/dev/null || true
    xdotool key --delay 300 alt+t
    sleep 1
    # The external tools follow "Configure External Tools ..." in the menu; type the title letters.
    xdotool type --delay 100 "q"
    xdotool key Return
    sleep 10
    import -window root "$3"
    kill "$ide" 2>/dev/null || true
' _ "$work/config" "$source" "$picture"
echo "Saved $picture: check that the Messages window lists the findings above with their icons."
