#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command on its own virtual X server with a window manager, as on a desktop where nothing
# owns the clipboard yet. Exit status 77 (skipped) when Xvfb is not installed. XVFB_SCREEN sets the
# screen's size and depth (default 1024x768x24).
# Usage: run-under-xvfb.sh COMMAND [ARGUMENT...]
set -u
command -v Xvfb >/dev/null || { echo "Xvfb is not installed (Debian package xvfb); skipped"; exit 77; }

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display number itself and writes it to the file descriptor given. Without
# -noreset it would reset whenever its last client leaves, such as the first xprop below, and a
# window manager connecting just then would find no display.
Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1024x768x24}" -nolisten tcp -noreset 3>"$work/display" \
    >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start:"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=:$(head -n 1 "$work/display")
export QT_QPA_PLATFORM=xcb

# Without a window manager a window is never active on its own; tests wait for that.
if command -v openbox >/dev/null; then
    openbox --sm-disable >"$work/wm.log" 2>&1 &
    pids+=($!)
    # A loaded machine may take seconds to start it.
    if command -v xprop >/dev/null; then
        for _ in $(seq 300); do
            xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
            kill -0 "${pids[-1]}" 2>/dev/null || { echo "openbox did not start:"; cat "$work/wm.log"; exit 1; }
            sleep 0.1
        done
    else
        sleep 1
    fi
else
    echo "openbox is not installed; running without a window manager"
fi

"$@"
