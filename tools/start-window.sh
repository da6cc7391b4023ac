#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts the window. Without a display it says how to run it instead of failing inside Qt;
# with --screenshot it runs the window on a virtual X server and saves a picture of the screen.
#
#   tools/start-window.sh [PROGRAM]                     PROGRAM defaults to build/run/app/quorin
#   tools/start-window.sh --screenshot FILE.png [PROGRAM]
set -euo pipefail
cd "$(dirname "$0")/.."

screenshot=
if [ "${1:-}" = --screenshot ]; then
    screenshot=${2:?"--screenshot needs a file name, e.g. /tmp/quorin.png"}
    shift 2
fi
program=${1:-build/run/app/quorin}
[ -x "$program" ] || { echo "start-window.sh: $program is not built yet; run 'make run' first" >&2; exit 1; }

if [ -n "$screenshot" ]; then
    for tool in xvfb-run xwininfo import; do
        command -v "$tool" >/dev/null || {
            echo "start-window.sh: '$tool' is missing; install the Debian packages xvfb, x11-utils and imagemagick" >&2
            exit 1
        }
    done
    # Wait until the window is mapped, give it a moment to paint, then photograph the whole screen.
    xvfb-run -a -s '-screen 0 1024x768x24' bash -c '
        "$1" & pid=$!
        for _ in $(seq 50); do
            xwininfo -root -tree | grep -q "Quorin (Save/Load" && break
            sleep 0.2
        done
        sleep 0.5
        import -window root "$2"
        kill "$pid"' start-window "$program" "$screenshot"
    echo "Saved $screenshot"
    exit 0
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    cat >&2 <<MESSAGE
Quorin is built ($program) but cannot open its window: there is no display
(neither DISPLAY nor WAYLAND_DISPLAY is set).

  - On a desktop, run 'make run' from a terminal inside the desktop session.
  - Over SSH, connect with 'ssh -X' (X11 forwarding) and run 'make run' again.
  - Without any display, run it on a virtual X server (Debian package xvfb):
        xvfb-run -a $program
    or save a screenshot of the window there (also needs x11-utils and imagemagick):
        tools/start-window.sh --screenshot /tmp/quorin.png
MESSAGE
    exit 1
fi
exec "$program"
