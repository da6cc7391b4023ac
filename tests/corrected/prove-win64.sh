#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The compiler's proof of the corrected code with the programs built for 64-bit Windows and run
# under wine: the win64 run-time is built (or kept) in RTL_DIR, then prove.py runs with it.
# Usage: prove-win64.sh PYTHON RTL_DIR QUORIN_GEN WORK_DIR PROVE_OPTION... SET_DIR...
#        (exit 77 without wine, fpc or fpc's sources)
set -u
python=$1 rtl=$2
shift 2
here=$(dirname "${BASH_SOURCE[0]}")
command -v wine >/dev/null || command -v wine64 >/dev/null || { echo "wine is not installed: skipped"; exit 77; }
bash "$here/build-win64-rtl.sh" "$rtl" || exit
exec "$python" "$here/prove.py" --win64 "$rtl/fpc-win64.cfg" "$here/../windows/wine-run.sh" "$@"
