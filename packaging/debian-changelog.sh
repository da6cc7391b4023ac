#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Writes CHANGELOG.md in the Debian changelog format that a package's changelog.gz must have: one
# entry per "## VERSION - YYYY-MM-DD" heading, each "- " item a "  * " item; compressed as Debian wants.
#
#   packaging/debian-changelog.sh CHANGELOG.md "NAME <ADDRESS>" changelog.gz
set -euo pipefail
changelog=${1:?CHANGELOG.md}
maintainer=${2:?maintainer}
output=${3:?output file}

awk -v maintainer="$maintainer" '
    function close_entry() {
        if (version == "") return
        command = "date -u -R -d " date
        command | getline stamp
        close(command)
        printf "\n -- %s  %s\n\n", maintainer, stamp
    }
    /^## [0-9]/ {
        close_entry()
        version = $2; date = $4
        printf "quorin (%s) unstable; urgency=medium\n\n", version
        next
    }
    version != "" && /^- / { print "  * " substr($0, 3); next }
    version != "" && /^  [^ ]/ { print "  " $0; next }
    END { close_entry() }
' "$changelog" | gzip -9 -n >"$output"
