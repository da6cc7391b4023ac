#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The installer under wine, in a wine prefix of its own: a silent install for the current user with
# quorin-gen.exe on PATH, the programs started from where it put them, a silent uninstall, and then
# nothing of it left: no file, no Start-menu entry, no uninstall entry, no PATH entry.
# Usage (on an X server, see run-under-xvfb.sh): installer-test.sh SETUP.exe GOLDEN_DIR WORK_DIR
# Exit status 77 (skipped) when wine, xdotool or the installer is missing.
set -u
setup=$1 golden=$2 work=$3
for tool in wine wineserver xdotool; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed; skipped"; exit 77; }
done
[ -f "$setup" ] || { echo "no installer at $setup (makensis missing?); skipped"; exit 77; }

# Without wine's menu builder, which would mirror the Start-menu entry into this machine's own menus.
export WINEPREFIX=$work/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES=winemenubuilder.exe=d
rm -rf "$WINEPREFIX"
mkdir -p "$work"
wine wineboot --init >/dev/null 2>&1
wineserver -w
source "$(dirname "${BASH_SOURCE[0]}")/../checks.sh"
# Every file of the prefix's drive but wine's own Windows folder, and the registry's keys and values.
snapshot() {
    (cd "$WINEPREFIX/drive_c" && find . -path ./windows -prune -o -print | sort) >"$work/$1.files"
    wine reg export 'HKCU\Software' "$work/$1.reg.utf16" /y >/dev/null 2>&1
    iconv -f UTF-16LE -t UTF-8 "$work/$1.reg.utf16" | tr -d '\r' >"$work/$1.reg"
    wine reg query 'HKCU\Environment' >"$work/$1.env" 2>&1
    wineserver -w
}
# A PATH of the user's own, which the install extends and the uninstall gives back as it was.
wine reg add 'HKCU\Environment' /v Path /t REG_EXPAND_SZ /d 'C:\Tools' /f >/dev/null 2>&1
snapshot before

user_dir=$(cd "$WINEPREFIX/drive_c/users" && ls -d */ | grep -v -x 'Public/' | head -n 1)
home="$WINEPREFIX/drive_c/users/${user_dir%/}"
installed="$home/AppData/Local/Programs/Quorin"
shortcut="$home/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Quorin.lnk"

wine "$setup" /S /PATH
wineserver -w
check "the silent install puts both programs in the user's programs folder" \
    test -f "$installed/quorin.exe" -a -f "$installed/quorin-gen.exe" -a -f "$installed/Uninstall.exe"
check "a Start-menu entry" test -f "$shortcut"
path=$(wine reg query 'HKCU\Environment' /v Path 2>/dev/null | tr -d '\r')
check "quorin-gen.exe's folder is on the user's PATH, after the user's own" \
    grep -qi 'C:\\Tools;C:\\users\\[^\\]*\\AppData\\Local\\Programs\\Quorin$' <<<"$path"
check "an uninstall entry" bash -c "wine reg query 'HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quorin' >/dev/null 2>&1"

check "the installed quorin-gen.exe gives the example's load code" \
    cmp -s <(wine "$installed/quorin-gen.exe" --load <"$golden/example.pas") "$golden/example.load.txt"
wine "$installed/quorin.exe" >/dev/null 2>&1 &
opens() { timeout 60 xdotool search --sync --name '^Quorin \(Save' >/dev/null; }
check "the installed quorin.exe opens its window" opens
sleep 1
wineserver -k
wineserver -w

wine "$installed/Uninstall.exe" /S
wineserver -w
# The uninstaller runs from a copy of itself in the temporary folder, which wine leaves there.
snapshot after
sed -i '/\/Temp\//d; /\/Temp$/d' "$work/before.files" "$work/after.files"
check "the uninstall leaves no file behind" diff -u "$work/before.files" "$work/after.files"
check "nor a registry key or value" diff -u "$work/before.reg" "$work/after.reg"
check "nor a PATH entry" diff -u "$work/before.env" "$work/after.env"
finish_checks
