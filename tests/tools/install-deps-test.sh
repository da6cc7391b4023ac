#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs tools/install-deps.sh with stand-ins for id, dpkg-query, sudo and apt-get on a PATH of
# its own, and checks what it runs and says. Usage: install-deps-test.sh INSTALL_DEPS
set -u
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/../checks.sh"

# A bin directory with the given user id, no package installed, an apt-get that logs its
# arguments and DEBIAN_FRONTEND, and (when asked) a sudo that runs its command with a reset
# environment, as sudo's env_reset does.
make_path() { # make_path DIR UID WITH_SUDO
    local bin=$1/bin
    mkdir -p "$bin"
    for tool in bash env cat mkdir grep; do ln -sf "$(command -v "$tool")" "$bin/$tool"; done
    printf '#!%s\necho %s\n' "$(command -v bash)" "$2" >"$bin/id"
    printf '#!%s\nexit 1\n' "$(command -v bash)" >"$bin/dpkg-query"
    printf '#!%s\necho "apt-get $* DEBIAN_FRONTEND=${DEBIAN_FRONTEND:-}" >>%s/log\n' "$(command -v bash)" "$1" \
        >"$bin/apt-get"
    if [ "$3" = yes ]; then
        printf '#!%s\nexec %s/env -i PATH="$PATH" "$@"\n' "$(command -v bash)" "$bin" >"$bin/sudo"
    fi
    chmod +x "$bin"/*
}

run() { # run DIR
    PATH=$1/bin bash "$script" bench >"$1/out" 2>"$1/err"
    status=$?
}

make_path "$work/as-root" 0 no
run "$work/as-root"
check "root runs apt-get directly" [ "$status" -eq 0 ]
check "root installs non-interactively" grep -q '^apt-get install .* DEBIAN_FRONTEND=noninteractive$' \
    "$work/as-root/log"

make_path "$work/sudo" 1000 yes
run "$work/sudo"
check "a user with sudo installs through it" [ "$status" -eq 0 ]
check "DEBIAN_FRONTEND survives sudo" grep -q '^apt-get install .* DEBIAN_FRONTEND=noninteractive$' \
    "$work/sudo/log"

make_path "$work/user" 1000 no
run "$work/user"
check "a user without sudo fails" [ "$status" -ne 0 ]
check "a user without sudo is told what to run as root" \
    grep -q '^    apt-get install --no-install-recommends .*libbenchmark-dev' "$work/user/err"
check "a user without sudo runs no apt-get" [ ! -e "$work/user/log" ]

finish_checks
