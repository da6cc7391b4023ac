#!/usr/bin/env bash
# Installs the Debian packages that a make goal needs, but only when some are missing.
set -euo pipefail

goal=${1:-test}
packages=(cmake ninja-build g++ make)
gui=(qt6-base-dev qt6-qpa-plugins fonts-wine)
case "$goal" in
    run) packages+=("${gui[@]}") ;;
    test) packages+=(libgtest-dev libgmock-dev "${gui[@]}" fp-compiler fp-units-fcl python3 xvfb openbox x11-utils
                     groff-base mandoc appstream desktop-file-utils) ;;
    bench) packages+=(libbenchmark-dev "${gui[@]}" time) ;;
    fuzz) packages+=(clang libclang-rt-14-dev) ;;
    screenshot) packages+=("${gui[@]}" xvfb x11-utils imagemagick) ;;
    package) packages+=("${gui[@]}" dpkg-dev file binutils xz-utils lintian) ;;
    package-test) packages+=(debootstrap debian-archive-keyring) ;;
    *) echo "install-deps.sh: unknown goal '$goal' (use run, test, bench, fuzz, screenshot, package or package-test)" >&2
       exit 2 ;;
esac

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed' || missing+=("$package")
done
((${#missing[@]})) || exit 0

echo "Installing missing packages: ${missing[*]}"
sudo=
[ "$(id -u)" -eq 0 ] || sudo=sudo
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
