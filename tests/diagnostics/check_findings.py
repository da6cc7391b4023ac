# SPDX-License-Identifier: MIT
"""Holds the checks' findings against the compiler's verdict (judge.py) for every paste of each set,
in load and save mode.

Expected of each statement, by its verdict: an error when it does not compile or fails at run time
(a, b, and d when it does not compile), a warning when it compiles but its field does not come back
(c) or it belongs to no field (d), neither when it works (e). Every real field without a statement
needs a warning on the line it is declared on, or an error there that names it. Notes count as
neither.

Per set it prints recall (failing statements and fields without a statement flagged with the right
severity) and the false-positive rate (working statements that get an error or a warning), and lists
every disagreement. It fails when a set's recall is below 95% or its false-positive rate above 1%.

Usage: check_findings.py QUORIN_GEN DUMP_FINDINGS WORK_DIR SET_DIR...   (exit 77 without fpc)
"""
import collections
import os
import re
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True  # keep the source tree clean when ctest imports the oracle
import judge  # noqa: E402

MIN_RECALL = 0.95
MAX_FALSE_POSITIVE_RATE = 0.01
RANK = {"error": 2, "warning": 1}


def expected_severity(verdict, compiles):
    if verdict in ("a", "b") or (verdict == "d" and compiles == "no"):
        return "error"
    if verdict in ("c", "d"):
        return "warning"
    return None


def findings_of(dump_findings, paste, mode):
    out = subprocess.run([dump_findings, "--" + mode, paste], capture_output=True, check=True, text=True)
    findings = []
    for line in out.stdout.splitlines():
        index, severity, line_number, column, message = line.split("\t", 4)
        findings.append({"index": int(index), "severity": severity, "line": int(line_number),
                         "column": int(column), "message": message})
    return findings


def describe(findings):
    return "; ".join(f"{f['severity']} {f['line']}:{f['column']}: {f['message']}" for f in findings) or "nothing"


def strongest(findings):
    """The most severe error or warning among findings, or None."""
    ranked = [f for f in findings if f["severity"] in RANK]
    return max(ranked, key=lambda f: RANK[f["severity"]]) if ranked else None


def main():
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    quorin_gen, dump_findings, work_root, set_dirs = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
    if shutil.which("fpc") is None:
        print("fpc not found: the corpus test is skipped")
        sys.exit(77)
    try:
        rows = judge.judge_sets(quorin_gen, work_root, set_dirs)
    except judge.CorpusError as error:
        sys.exit(f"the corpus cannot be judged: {error}")
    set_dir_of = {os.path.basename(os.path.normpath(d)): d for d in set_dirs}

    statements = collections.defaultdict(list)  # (set, paste, mode) -> rows
    missing = collections.defaultdict(list)     # (set, paste) -> rows
    for row in rows:
        if row[0] == "stmt":
            statements[(row[1], row[2], row[3])].append(row)
        else:
            missing[(row[1], row[2])].append(row)

    failed = False
    for set_name, set_dir in set_dir_of.items():
        verdicts = collections.Counter()
        failing = flagged = working = false_positives = notes = missing_under_error = 0
        disagreements = []
        pastes = sorted({key[1] for key in statements if key[0] == set_name} |
                        {key[1] for key in missing if key[0] == set_name})
        for paste in pastes:
            source = os.path.join(set_dir, paste + ".pas")
            for mode in judge.MODES:
                findings = findings_of(dump_findings, source, mode)
                notes += sum(f["severity"] == "note" for f in findings)
                by_statement = collections.defaultdict(list)
                for f in findings:
                    by_statement[f["index"]].append(f)
                count = len(statements[(set_name, paste, mode)])
                for f in findings:
                    if not -1 <= f["index"] < count:
                        failed = True
                        disagreements.append(f"{paste} {mode}: a finding names statement {f['index']}, but there "
                                             f"are {count}: " + describe([f]))
                for row in statements[(set_name, paste, mode)]:
                    index, verdict, compiles, field, detail = int(row[4]), row[5], row[6], row[7], row[8]
                    verdicts[verdict] += 1
                    want = expected_severity(verdict, compiles)
                    got = strongest(by_statement.get(index, []))
                    got_severity = got["severity"] if got else None
                    if want is None:
                        working += 1
                        false_positives += got_severity is not None
                    else:
                        failing += 1
                        flagged += got_severity == want
                    if got_severity != want:
                        disagreements.append(
                            f"{paste} {mode} statement {index} ({field}): compiler says {verdict}"
                            f"{'' if compiles == 'yes' else ' (does not compile)'}: {detail} | expected "
                            f"{want or 'no error or warning'}, got "
                            + describe([got] if got else []))
                # A field without a statement needs a warning on the line it is declared on; one
                # warning may speak for several fields of that line. An error on that line that names
                # the field says it too: a declaration of several names gets one finding for its
                # broken statement and its fields without one.
                warning_lines = {f["line"] for f in findings if f["severity"] == "warning"}
                error_lines = {f["line"] for f in findings if f["severity"] == "error"}
                for row in missing[(set_name, paste)]:
                    line = int(row[8])
                    name = row[7].split(".")[-1]
                    verdicts["missing"] += 1
                    failing += 1
                    if line in warning_lines or any(f["severity"] == "error" and f["line"] == line and
                                                    re.search(r"\b" + re.escape(name) + r"\b", f["message"])
                                                    for f in findings):
                        flagged += 1
                    else:
                        missing_under_error += line in error_lines
                        disagreements.append(f"{paste} {mode} field {row[7]} (line {line}) gets no statement "
                                             f"| expected a warning on its line, got "
                                             + describe([f for f in findings if f["line"] == line]))
        recall = flagged / failing if failing else 1.0
        false_positive_rate = false_positives / working if working else 0.0
        print(f"[{set_name}] {len(pastes)} pastes; verdicts over load and save: "
              + ", ".join(f"{k}={verdicts[k]}" for k in ("a", "b", "c", "d", "e", "missing")))
        print(f"[{set_name}] recall {flagged}/{failing} = {recall:.1%} (target >= {MIN_RECALL:.0%}); "
              f"false positives {false_positives}/{working} = {false_positive_rate:.1%} "
              f"(target <= {MAX_FALSE_POSITIVE_RATE:.0%}); notes {notes}")
        if missing_under_error:
            print(f"[{set_name}] (for information: {missing_under_error} fields without a statement have an error "
                  f"but no warning on their line; counting those, recall would be "
                  f"{(flagged + missing_under_error) / failing:.1%})")
        for line in disagreements:
            print(f"[{set_name}]   {line}")
        if recall < MIN_RECALL or false_positive_rate > MAX_FALSE_POSITIVE_RATE:
            failed = True
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
