#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command on a D-Bus session bus of its own with the accessibility bus started on it, and Qt's
# accessibility switched on, as when a screen reader is running. Exit status 77 (skipped) when D-Bus
# or the accessibility bus is not installed.
# Usage: with-accessibility-bus.sh COMMAND [ARGUMENT...]
set -u
for tool in dbus-run-session dbus-send; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed (Debian packages dbus-daemon, dbus-bin); skipped"; exit 77; }
done
[ -e /usr/share/dbus-1/services/org.a11y.Bus.service ] ||
    { echo "the accessibility bus is not installed (Debian package at-spi2-core); skipped"; exit 77; }

# Asking the session bus for the accessibility bus's address starts it.
exec dbus-run-session -- bash -c '
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null ||
        { echo "the accessibility bus did not start"; exit 1; }
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@"' with-accessibility-bus "$@"
