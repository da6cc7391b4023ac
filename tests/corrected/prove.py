# SPDX-License-Identifier: MIT
"""The compiler's proof of the corrected code on the diagnostics corpus.

For each paste NAME.pas with its sidecar NAME.fields, the corrected save and load procedures
(quorin-gen --fix) go into one Free Pascal program with the paste. It must compile in the paste's
own mode without any warning or note about a variable that is not set; it must compile in the
other mode too when the paste alone does. Then it runs, once for each numbered run of the sidecar:
fill the fields with their test values, save, clear, load, compare. Run 1 takes the sidecar's
"field PATH = VALUE" lines, and its "leaf" and "prep" lines for what lies below a field; a run N
from 2 on takes only the "leaf@N" and "prep@N" lines, so that it can fill another variant of a
variant part.

Every real field then counts as one of:
  works          it has test values, and each comes back unchanged
  not handled    a "Not handled" line names it (or a part of it)
  wrong          neither: written but not brought back, or not written at all
  untested       handled, but the sidecar gives it no test value (a fault of the corpus)
Fields of record types that the corrected code writes through other records' fields (no
parameter of their own) are reached through those and not counted apart.

Per set it prints those counts, the share of fields that work, the pastes that do not compile, and
the reasons of the fields not handled. It fails when a paste does not compile, a field is wrong or
untested, or when the share of working fields of a set is below --min-works (percent).

With --win64 the programs are compiled for 64-bit Windows, with the options of the fpc
configuration file FPC_CONFIG (which names the win64 run-time's units), and run through WINE_RUN.

Usage: prove.py QUORIN_GEN WORK_DIR [--min-works PERCENT] [--win64 FPC_CONFIG WINE_RUN] SET_DIR...
       (exit 77 without fpc)
"""
import collections
import os
import re
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True  # keep the source tree clean when ctest imports the judge
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "diagnostics"))
import judge  # noqa: E402

UNITS = "SysUtils, Classes, IniFiles, Types, Variants, DateUtils, Math, TypInfo, JudgeSupport"
MODE_HEADERS = {"delphi": "{$mode delphi}{$H+}", "objfpc": "{$mode objfpc}{$H+}{$modeswitch advancedrecords}"}
NOT_HANDLED = re.compile(r"^\s*// Not handled: ([^:]+): (.*)$")
HEAD = re.compile(r"^procedure (LoadParamFromFile|SaveParamToFile)\(const AFileName: TFileName(.*)\);$")


def corrected(quorin_gen, paste, mode):
    out = subprocess.run([quorin_gen, "--fix", "--lf", "--" + mode, paste], capture_output=True, check=True)
    return out.stdout.decode("latin-1")


def procedure_of(code):
    """The procedure's text and its parameters [(var name, type)]."""
    lines = code.split("\n")
    start = next(i for i, line in enumerate(lines) if HEAD.match(line))
    parameters = []
    for part in HEAD.match(lines[start]).group(2).split(";"):
        part = part.strip()
        if part:
            names, _, type_name = part.partition(":")
            parameters.append((names.split()[-1], type_name.strip()))
    return "\n".join(lines[start:]), parameters


def not_handled(code):
    return [(m.group(1), m.group(2)) for m in map(NOT_HANDLED.match, code.split("\n")) if m]


def design_name(type_name):
    return type_name[1:] if type_name.startswith("T") and len(type_name) > 1 else type_name


def under(path, prefix):
    """Whether path is prefix or lies below it."""
    path, prefix = path.lower(), prefix.lower()
    return path == prefix or path.startswith(prefix + ".") or path.startswith(prefix + "[")


CONDITIONAL = re.compile(r"^\{\$(IFDEF|IFNDEF|IF|IFOPT|ELSEIF|ELSE|ENDIF|IFEND)\b.*\}$", re.I)
DECLARED_NAMES = re.compile(r"^\s*([A-Za-z_]\w*(?:\s*,\s*[A-Za-z_]\w*)*)\s*:[^=]")


def conditions_of(paste_text):
    """Field name (lower case) -> (directives before, directives after) for the fields the paste
    declares under conditional directives, each on a line of its own."""
    chains, stack, found = [], [], {}
    for line in paste_text.splitlines():
        text = line.strip()
        m = CONDITIONAL.match(text)
        if m:
            word = m.group(1).upper()
            if word in ("IFDEF", "IFNDEF", "IF", "IFOPT"):
                chains.append({"branches": [text], "close": None})
                stack.append(len(chains) - 1)
            elif word in ("ELSEIF", "ELSE") and stack:
                chains[stack[-1]]["branches"].append(text)
            elif stack:
                chains[stack.pop()]["close"] = text
            continue
        names = DECLARED_NAMES.match(line)
        if stack and names:
            where = [(c, len(chains[c]["branches"])) for c in stack]
            for field_name in re.split(r"\s*,\s*", names.group(1)):
                found.setdefault(field_name.lower(), where)
    result = {}
    for field_name, where in found.items():
        if all(chains[c]["close"] for c, _ in where):
            result[field_name] = ([b for c, n in where for b in chains[c]["branches"][:n]],
                                  [chains[c]["close"] for c, _ in reversed(where)])
    return result


def build_program(name, mode, paste_text, side, procedures, parameters, runs, checks, preps):
    """checks: run -> [(path, value, compare)] filled and compared in that run. A field declared
    under conditional directives is filled and compared under the same ones; where they leave it
    out, the program reports it absent."""
    conditions = conditions_of(paste_text)
    present = {}

    def condition(path):
        parts = path.split(".")
        return conditions.get(parts[1].split("[")[0].lower()) if len(parts) > 1 else None

    def guarded(path, statement):
        found = condition(path)
        if not found:
            return [statement]
        symbol = present.setdefault(path.lower(), f"QPRESENT{len(present) + 1}")
        return found[0] + [statement, "{$DEFINE " + symbol + "}"] + found[1]
    lines = [f"program {name};", MODE_HEADERS[mode]]
    lines += side["header"] if mode == side["mode"] else [h for h in side["header"] if "modeswitch" not in h]
    lines.append(f"uses {UNITS};")
    if judge.needs_type_keyword(paste_text):
        lines.append("type")
    lines.append(paste_text.rstrip("\n"))
    lines.append("")
    lines += side["stubs"]
    lines += procedures
    lines.append("var")
    for var, type_name in parameters:
        lines.append(f"  {var}, Expected{var}: {type_name};")
    lines.append("  IniName: string;\n  Run: Integer;\n")
    lines.append("procedure ClearAll;\nbegin")
    for var, _ in parameters:
        lines.append(f"  Finalize({var}); FillChar({var}, SizeOf({var}), 0);")
    lines.append("end;\n\nprocedure FillAll(Run: Integer);\nbegin")
    for run in runs:
        lines.append(f"  if Run = {run} then\n  begin")
        for statement in preps.get(run, []):
            lines.append(f"    {statement};")
        for path, value, _ in checks[run]:
            lines += guarded(path, f"    {path} := {value};")
        lines.append("  end;")
    for var, _ in parameters:
        lines.append(f"  Expected{var} := {var};")
    lines.append("end;\n\nprocedure CheckAll(Run: Integer; const Stage: string);\nbegin")

    def expected_of(path):
        var, dot, rest = path.partition(".")
        return f"Expected{var}{dot}{rest}"

    for run in runs:
        lines.append(f"  if Run = {run} then\n  begin")
        arrays = [m.group(1) for m in (re.match(r"SetLength\((.+),[^,]+\)$", p) for p in preps.get(run, [])) if m]

        def within(path, same):
            # An element of an array the load made shorter is not read; the outer arrays are
            # looked at first (their guards come outermost).
            for array in sorted(arrays, key=len, reverse=True):
                if path.lower().startswith(array.lower() + "["):
                    index = path[len(array) + 1:path.index("]", len(array))]
                    same = f"(Length({array}) > {index}) and {same}"
            return same

        for array in arrays:
            same = within(array, f"(Length({array}) = Length({expected_of(array)}))")
            lines.append(f"    ReportField(Stage, '{run} Length({array})', {same});")
        for path, _, compare in checks[run]:
            expected = expected_of(path)
            same = within(path, f"{compare}({path}, {expected})" if compare else f"({path} = {expected})")
            lines += guarded(path, f"    ReportField(Stage, '{run} {path}', {same});")
            if condition(path):
                symbol = present[path.lower()]
                lines += ["{$IFNDEF " + symbol + "}", f"    WriteLn('FIELD absent {run} {path}');", "{$ENDIF}"]
        lines.append("  end;")
    save_args = "".join(f", {var}" for var, _ in parameters)
    lines.append("end;\n\nbegin\n  IniName := ParamStr(1);")
    lines.append(f"  for Run := 1 to {max(runs)} do\n  begin")
    lines.append(f"    DeleteFile(IniName);\n    ClearAll;\n    FillAll(Run);\n    SaveParamToFile(IniName{save_args});")
    lines.append(f"    ClearAll;\n    CheckAll(Run, 'cleared');\n    LoadParamFromFile(IniName{save_args});")
    lines.append("    CheckAll(Run, 'loaded');\n  end;\nend.")
    return "\n".join(lines) + "\n"


def compile_program(work, name, text, link):
    returncode, log = judge.run_fpc(work, name, text, link, verbosity="ewn")
    source = name + ".pas"
    problems = [line for line in log.splitlines() if source in line and re.search(r"\) (Error|Fatal):", line)]
    problems += [line for line in log.splitlines() if source in line and "does not seem to be initialized" in line]
    # The corrected code must leave the compiler no warning of its own (the paste may give some).
    lines = text.split("\n")
    first = next((i for i, line in enumerate(lines) if HEAD.match(line)), len(lines)) + 1
    last = next((i for i, line in enumerate(lines) if line == "procedure ClearAll;"), len(lines))
    for line in log.splitlines():
        m = re.search(re.escape(source) + r"\((\d+),\d+\) Warning:", line)
        if m and first <= int(m.group(1)) <= last:
            problems.append(line)
    if returncode != 0 and not problems:
        problems.append("fpc failed: " + log[-300:])
    return problems


def prove_paste(quorin_gen, work_root, version, set_name, paste):
    stem = os.path.splitext(os.path.basename(paste))[0]
    name = "C" + re.sub(r"\W", "_", stem)
    work = os.path.join(work_root, set_name, stem)
    os.makedirs(work, exist_ok=True)
    side = judge.read_sidecar(os.path.splitext(paste)[0] + ".fields")
    with open(paste, encoding="latin-1") as f:
        paste_text = f.read()
    codes = {mode: corrected(quorin_gen, paste, mode) for mode in ("save", "load")}
    cache = judge.Cache(os.path.join(work, "proof.json"), [paste_text, side, codes, version])
    if cache.value is not None:
        return cache.value

    save_procedure, parameters = procedure_of(codes["save"])
    load_procedure, load_parameters = procedure_of(codes["load"])
    unhandled = not_handled(codes["save"])
    result = {"set": set_name, "paste": stem, "fields": {}, "compiles": True, "problems": [], "reasons": []}
    # Sidecar paths name the design's variable; the corrected code's parameter may be named apart.
    variable_of = {design_name(t).lower(): var for var, t in parameters}

    # A strict private field is reached, as the corrected code reaches it, through the public
    # property that reads and writes it.
    through_property = {m.group(2).lower(): m.group(1) for m in
                        re.finditer(r"\bproperty\s+(\w+)\s*:[^;]*?\bread\s+(\w+)\s+write\s+\2\b", paste_text, re.I)}

    def renamed(path):
        var, dot, rest = path.partition(".")
        member, sep, below = rest.partition(".")
        rest = through_property.get(member.lower(), member) + sep + below
        return variable_of.get(var.lower(), var) + dot + rest

    fields = []
    for field in side["fields"]:
        if field["path"].split(".")[0].lower() in variable_of:
            fields.append(field)
        else:
            # A record type written through other records' fields: no parameter of its own.
            result["fields"][field["path"]] = "through"
    runs = sorted({1} | {leaf["run"] for leaf in side["leaves"]} | {prep["run"] for prep in side["preps"]})
    checks = {run: [] for run in runs}
    preps = collections.defaultdict(list)
    tested = collections.defaultdict(set)  # field path -> the check paths that test it
    for field in fields:
        if field["value"] is not None:
            checks[1].append((renamed(field["path"]), field["value"],
                              field["compare"] or judge.default_compare(field["value"])))
            tested[field["path"]].add(f"{field['path']}")
    for leaf in side["leaves"]:
        owner = max((f for f in fields if under(leaf["path"], f["path"])), key=lambda f: len(f["path"]), default=None)
        if owner is None:
            if any(under(leaf["path"], f["path"]) for f in side["fields"]):
                continue  # below a field of a record written through other records' fields
            raise judge.CorpusError(f"{paste}: leaf {leaf['path']} belongs to no real field")
        checks[leaf["run"]].append((renamed(leaf["path"]), leaf["value"],
                                    leaf["compare"] or judge.default_compare(leaf["value"])))
        tested[owner["path"]].add(f"{leaf['run']} {leaf['path']}")
    for prep in side["preps"]:
        statement = prep["statement"]
        for design, var in variable_of.items():
            statement = re.sub(r"\b" + re.escape(design) + r"\.", var + ".", statement, flags=re.I)
        preps[prep["run"]].append(statement)

    handled = [f for f in fields if not any(under(renamed(f["path"]), p) for p, _ in unhandled)]
    # Test values go in only for handled fields, so that a field the code leaves alone cannot stop
    # the program from compiling.
    handled_paths = {f["path"] for f in handled}
    for run in runs:
        checks[run] = [c for c in checks[run]
                       if any(under(c[0], renamed(p)) for p in handled_paths)]
    procedures = [save_procedure, "", load_procedure, ""]
    text = build_program(name, side["mode"], paste_text, side, procedures, parameters, runs, checks, preps)
    problems = compile_program(work, name, text, True)
    if load_parameters != parameters:
        problems.append("the load and save procedures take different parameters")
    if problems:
        result["compiles"] = False
        result["problems"] = problems[:5]
    else:
        # The other mode: where the paste compiles alone, the corrected code must too.
        other = "objfpc" if side["mode"] == "delphi" else "delphi"
        alone = build_program(name + "_alone", other, paste_text, side, [], [], [1], {1: []}, {})
        if not compile_program(work, name + "_alone", alone, False):
            other_text = build_program(name + "_other", other, paste_text, side, procedures, parameters, runs,
                                       {run: [] for run in runs}, {})
            other_problems = compile_program(work, name + "_other", other_text, False)
            if other_problems:
                result["compiles"] = False
                result["problems"] = [f"in {other} mode: " + p for p in other_problems[:5]]
    same = {}
    weak = set()  # test values that equal the cleared value
    absent = set()  # fields the paste's conditional directives leave out here
    if result["compiles"]:
        ini = os.path.join(work, "params.ini")
        run = subprocess.run(judge.RUN_WITH + [os.path.join(work, name) + judge.EXECUTABLE_SUFFIX, ini],
                             capture_output=True, timeout=60)
        output = run.stdout.decode("latin-1")
        if run.returncode != 0:
            result["compiles"] = False
            result["problems"] = [f"the program ended with status {run.returncode}: " +
                                  (output + run.stderr.decode("latin-1"))[-300:]]
        for line in output.splitlines():
            parts = line.split(" ", 4)
            if parts[0] == "FIELD" and parts[1] == "cleared" and parts[4] == "same":
                weak.add((int(parts[2]), parts[3].lower()))
            if parts[0] == "FIELD" and parts[1] == "loaded":
                same[(int(parts[2]), parts[3].lower())] = parts[4] == "same"
            if parts[0] == "FIELD" and parts[1] == "absent":
                absent.add(parts[3].lower())
        for check in weak:
            same.pop(check, None)

    for field in fields:
        path = field["path"]
        if renamed(path).lower() in absent:
            result["fields"][path] = "absent"
            continue
        if field not in handled:
            result["fields"][path] = "not handled"
            continue
        mine = [(run, c[0].lower()) for run in runs for c in checks[run] if under(c[0], renamed(path))]
        mine += [(run, f"length({m.group(1).lower()})") for run in runs for p in preps.get(run, [])
                 for m in [re.match(r"SetLength\((.+),[^,]+\)$", p)] if m and under(m.group(1), renamed(path))]
        # A test value that equals the cleared value proves nothing, and is left out.
        if result["compiles"]:
            mine = [check for check in mine if check not in weak]
        if not mine:
            result["fields"][path] = "untested"
        elif all(same.get(check, False) for check in mine):
            result["fields"][path] = "works"
        else:
            result["fields"][path] = "wrong"
    result["reasons"] = [reason for _, reason in unhandled]
    cache.keep(result)
    return result


def main():
    args = sys.argv[1:]
    min_works = 0.0
    if "--min-works" in args:
        at = args.index("--min-works")
        min_works = float(args[at + 1])
        del args[at:at + 2]
    if "--win64" in args:
        at = args.index("--win64")
        judge.FPC += ["@" + os.path.abspath(args[at + 1])]
        judge.RUN_WITH = [os.path.abspath(args[at + 2])]
        judge.EXECUTABLE_SUFFIX = ".exe"
        del args[at:at + 3]
    if len(args) < 3:
        sys.exit(__doc__)
    quorin_gen, work_root, set_dirs = args[0], os.path.abspath(args[1]), args[2:]
    if shutil.which("fpc") is None:
        print("fpc not found: the proof is skipped")
        sys.exit(77)
    try:
        version = judge.prepare(work_root, [os.path.join(HERE, "prove.py")])
        results = judge.for_each_paste(set_dirs, lambda set_name, paste:
                                       prove_paste(quorin_gen, work_root, version, set_name, paste))
    except judge.CorpusError as error:
        sys.exit(f"the corpus cannot be proved: {error}")

    failed = False
    for set_dir in set_dirs:
        set_name = os.path.basename(os.path.normpath(set_dir))
        mine = [r for r in results if r["set"] == set_name]
        counts = collections.Counter(v for r in mine for v in r["fields"].values())
        real = sum(counts[k] for k in ("works", "not handled", "wrong", "untested"))
        broken = [r for r in mine if not r["compiles"]]
        share = 100.0 * counts["works"] / real if real else 100.0
        print(f"[{set_name}] {len(mine)} pastes, {real} real fields: {counts['works']} work ({share:.1f}%), "
              f"{counts['not handled']} named as not handled, {counts['wrong']} silently wrong or missing, "
              f"{counts['untested']} without a test value; {len(broken)} pastes do not compile; "
              f"{counts['through']} fields of records written through other records' fields")
        for r in mine:
            if r["problems"]:
                print(f"[{set_name}]   {r['paste']}" + (" does not compile: " if not r["compiles"] else ": ") +
                      " | ".join(r["problems"]))
        for r in mine:
            for path, verdict in r["fields"].items():
                if verdict in ("wrong", "untested"):
                    print(f"[{set_name}]   {r['paste']}: {path} is {verdict}")
        reasons = collections.Counter(re.sub(r"\s+", " ", reason) for r in mine for reason in r["reasons"])
        for reason, number in reasons.most_common():
            print(f"[{set_name}]   not handled ({number}): {reason}")
        if broken or counts["wrong"] or counts["untested"] or share < min_works:
            failed = True
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
