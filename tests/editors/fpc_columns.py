# SPDX-License-Identifier: MIT
"""Holds the columns of `quorin-gen --check --format=fpc` against Free Pascal's own on the same places.

In the unit below every field named Wert after the first is a finding of the checks (at the start of
the name) and a duplicate identifier to fpc (which places its caret after the name): after a
multi-byte comment, an emoji, CJK characters and tabs, fpc's column less the name's length in bytes
must be the finding's column, on the same line, for every finding and every fpc error. The unit is
compiled with LF and with CR LF line breaks.

Usage: fpc_columns.py QUORIN_GEN WORK_DIR   (exit 77 without fpc)
"""
import os
import re
import shutil
import subprocess
import sys

UNIT = [
    "unit FpcColumns;",
    "{$mode objfpc}{$H+}",
    "interface",
    "type",
    "  TConn = record",
    "    Wert: Integer;",
    "    { Größe } Wert: Word;",
    "\t{😀}\tWert: Int64;",
    "    {中文} {x\tyz}\tWert: Real;",
    "    A: Integer;\t{ Größe 😀 } Wert: Integer;",
    "  end;",
    "implementation",
    "end.",
]


def main():
    gen, work = os.path.realpath(sys.argv[1]), sys.argv[2]
    fpc = shutil.which("fpc")
    if not fpc:
        print("fpc is not installed: the columns are not compared")
        return 77
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    failed = False
    for eol in ("\n", "\r\n"):
        unit = os.path.join(work, "fpccolumns.pas")
        with open(unit, "wb") as f:
            f.write(eol.join(UNIT).encode() + eol.encode())
        compiled = subprocess.run([fpc, "-vew", "-FU" + work, unit], cwd=work, capture_output=True, text=True)
        places = set()
        for line in compiled.stdout.splitlines():
            m = re.match(r'^fpccolumns\.pas\((\d+),(\d+)\) Error: Duplicate identifier "(\w+)"$', line)
            if m:
                places.add((int(m.group(1)), int(m.group(2)) - len(m.group(3).encode())))
        checked = subprocess.run([gen, "--check", "--format=fpc", "fpccolumns.pas"], cwd=work, capture_output=True,
                                 text=True)
        findings = {(int(m.group(1)), int(m.group(2)))
                    for m in re.finditer(r"^fpccolumns\.pas\((\d+),(\d+)\) ", checked.stdout, re.M)}
        name = "LF" if eol == "\n" else "CR LF"
        ok = len(places) == 4 and findings == places
        print(("ok   " if ok else "FAIL ") + f"{name}: fpc's places {sorted(places)}, the findings' {sorted(findings)}")
        if not ok:
            print(compiled.stdout + checked.stdout)
        failed = failed or not ok
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
