#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages that a make goal needs, but only when some are missing.
set -euo pipefail

goal=${1:-test}
packages=(cmake ninja-build g++ make)
gui=(qt6-base-dev qt6-qpa-plugins fonts-wine)
mingw=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64)
case "$goal" in
    run) packages+=("${gui[@]}") ;;
    test) packages+=(libgtest-dev libgmock-dev "${gui[@]}" fp-compiler fp-units-fcl python3
                     xvfb openbox x11-utils x11-xserver-utils xdotool at-spi2-core dbus-daemon
                     groff-base mandoc appstream desktop-file-utils clang-format
                     clang libclang-rt-14-dev vim-nox emacs-nox
                     "${mingw[@]}" googletest wine fpc-source-3.2.2 zip unzip wine64 xclip imagemagick nsis) ;;
    bench) packages+=(libbenchmark-dev "${gui[@]}" time hyperfine) ;;
    fuzz) packages+=(clang libclang-rt-14-dev) ;;
    screenshot) packages+=("${gui[@]}" xvfb x11-utils imagemagick) ;;
    package) packages+=("${gui[@]}" dpkg-dev file binutils xz-utils lintian) ;;
    package-test) packages+=(debootstrap debian-archive-keyring) ;;
    windows) packages+=("${mingw[@]}" python3 groff-base zip nsis) ;;
    *) echo "install-deps.sh: unknown goal '$goal' (use run, test, bench, fuzz, screenshot, package, package-test or windows)" >&2
       exit 2 ;;
esac

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed' || missing+=("$package")
done
((${#missing[@]})) || exit 0

# As root apt-get runs directly, otherwise through sudo; the variable goes through "env", as
# sudo drops the caller's environment.
as_root=()
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
        echo "install-deps.sh: missing packages: ${missing[*]}" >&2
        echo "Install them as root, then run make again:" >&2
        echo "    apt-get install --no-install-recommends ${missing[*]}" >&2
        exit 1
    fi
    as_root=(sudo)
fi
echo "Installing missing packages: ${missing[*]}"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
