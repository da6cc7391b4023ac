#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian package into a fresh Debian 12 root as a user would, uses it, purges it and
# checks that no file of it is left behind. Needs root (debootstrap, chroot, mount) and the Debian
# archive that this machine's apt is configured with.
#
#   packaging/package-test.sh build/package/quorin_VERSION_amd64.deb
#
# The fresh root and the downloaded packages are kept in build/package-cache, so reruns are quicker.
set -euo pipefail
deb=$(realpath "${1:?the .deb to test}")
cd "$(dirname "$0")/.."
root=$PWD/build/package-root
cache=$PWD/build/package-cache
[ "$(id -u)" -eq 0 ] || { echo "package-test.sh: needs root for debootstrap and chroot" >&2; exit 1; }

step() { echo "== [${SECONDS}s] $*"; }
fail() { echo "FAIL: $*" >&2; exit 1; }
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 HOME=/tmp "$@"; }
unmount_all() {
    for mount in "$root/var/cache/apt/archives" "$root/proc"; do
        if mountpoint -q "$mount"; then umount "$mount"; fi
    done
}
trap unmount_all EXIT

# The machine's apt knows which Debian archive to use; no host name is written down here.
mirror=$(apt-get indextargets --format '$(TARGET_OF) $(RELEASE) $(REPO_URI)' |
             awk '$1 == "deb" && $2 == "bookworm" { print $3; exit }')
[ -n "$mirror" ] || fail "apt has no bookworm archive configured (run apt-get update?)"

step "Debian 12 root from $mirror"
unmount_all
rm -rf "$root"
mkdir -p "$cache/archives" "$root"
# The freshly made root is kept as a tarball: making it takes minutes, unpacking it seconds.
base=$cache/bookworm-minbase-root.tar
if [ ! -f "$base" ]; then
    debootstrap --variant=minbase bookworm "$root" "$mirror" >"$cache/debootstrap.log" 2>&1 ||
        { tail -20 "$cache/debootstrap.log"; fail "debootstrap could not make the root"; }
    tar -C "$root" -cf "$base.part" . && mv "$base.part" "$base"
else
    tar -C "$root" -xf "$base"
fi
mount -t proc proc "$root/proc"
mount --bind "$cache/archives" "$root/var/cache/apt/archives"
cp /etc/resolv.conf "$root/etc/resolv.conf"
# A throwaway root needs no fsync after every file dpkg writes.
echo force-unsafe-io >"$root/etc/dpkg/dpkg.cfg.d/unsafe-io"
cp "$deb" "$root/tmp/"
cp tests/golden/example.pas "$root/tmp/"
package=/tmp/$(basename "$deb")

step "Dependencies and recommendations of the package"
apt_get() { in_root env DEBIAN_FRONTEND=noninteractive apt-get -y -q -o Dpkg::Use-Pty=0 "$@"; }
apt_get update >/dev/null
needs="$(dpkg-deb -f "$deb" Depends), $(dpkg-deb -f "$deb" Recommends)"
apt_get satisfy "$needs" >"$cache/satisfy.log" 2>&1 || { tail -20 "$cache/satisfy.log"; fail "cannot install $needs"; }

# Every file and link outside the places that always change (caches, logs, package databases).
snapshot() {
    in_root find / -xdev \( -path /proc -o -path /sys -o -path /dev -o -path /run -o -path /tmp -o -path /root \
        -o -path /var/cache -o -path /var/log -o -path /var/lib/apt -o -path /var/lib/dpkg \) -prune -o -print |
        LC_ALL=C sort
}
snapshot >"$cache/before.txt"

step "apt install $package"
apt_get install "$package" >"$cache/install.log" 2>&1 || { tail -20 "$cache/install.log"; fail "apt install failed"; }
in_root dpkg-query -L quorin | while read -r path; do
    [ -d "$root$path" ] || echo "${path#/}"
done | LC_ALL=C sort >"$cache/package-files.txt"
diff -u packaging/installed-files.txt "$cache/package-files.txt" ||
    fail "the package's files differ from packaging/installed-files.txt"
# The snapshot must see the package's files, or its comparison after the purge would prove nothing.
snapshot >"$cache/installed.txt"
unseen=$(sed 's|^|/|' "$cache/package-files.txt" | LC_ALL=C sort | LC_ALL=C comm -23 - "$cache/installed.txt")
[ -z "$unseen" ] || fail "the file list does not see the installed files: $unseen"

step "quorin-gen and the window"
version=$(dpkg-deb -f "$deb" Version)
[ "$(in_root quorin-gen --version)" = "quorin-gen $version" ] || fail "quorin-gen --version does not say $version"
in_root quorin-gen /tmp/example.pas >"$cache/example.out"
cmp "$cache/example.out" tests/golden/example.load.txt || fail "quorin-gen's example differs from the golden file"
[ "$(in_root quorin --version)" = "quorin $version" ] || fail "quorin --version does not say $version"
# The window runs on the offscreen platform until it is stopped: status 124 from timeout, not a crash.
status=0
in_root env QT_QPA_PLATFORM=offscreen timeout 5 quorin >"$cache/window.log" 2>&1 || status=$?
[ "$status" -eq 124 ] || { cat "$cache/window.log"; fail "the window ended with status $status before it was stopped"; }
if in_root test -x /usr/bin/man; then
    in_root man -w quorin-gen >/dev/null || fail "man does not find quorin-gen(1)"
fi

step "apt purge quorin"
apt_get purge quorin >"$cache/purge.log" 2>&1 || { tail -20 "$cache/purge.log"; fail "apt purge failed"; }
! in_root dpkg-query -W quorin >/dev/null 2>&1 || fail "dpkg still knows quorin after the purge"
snapshot >"$cache/after.txt"
diff -u "$cache/before.txt" "$cache/after.txt" || fail "files differ after the purge (- before install, + after purge)"

unmount_all
rm -rf "$root"
echo "PASS: $(basename "$deb") installs, runs and purges cleanly in Debian 12 (${SECONDS}s)"
