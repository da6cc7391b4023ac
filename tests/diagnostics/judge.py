# SPDX-License-Identifier: MIT
"""The compiler's verdict on every generated statement of the diagnostics corpus.

For each paste NAME.pas (with its sidecar NAME.fields) the generated load and save statements go,
one per line, into one Free Pascal program together with the paste. Lines that fpc reports errors
on are taken out and the program is compiled again until it is clean; what survives runs: every
real field gets its test value, the save statements write an INI file, the records are cleared,
the load statements read the file back and each field is compared with the value it was saved with.

Verdicts, per statement:
  a  does not compile            (its field is a real field of the record)
  b  compiles, fails at run time
  c  compiles, its field does not come back unchanged
  d  belongs to no real field    (detail says whether it compiles)
  e  works
and per real field that gets no statement: "missing".

Usage: judge.py QUORIN_GEN WORK_DIR SET_DIR... > verdicts.tsv
Output lines (tab-separated):
  stmt  SET  PASTE  MODE  INDEX  VERDICT  COMPILES  FIELD_OR_-  DETAIL
  missing  SET  PASTE  -  -  missing  -  FIELD  LINE
"""
import concurrent.futures
import hashlib
import json
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
UNITS = "SysUtils, Classes, IniFiles, Types, Variants, DateUtils, Math, JudgeSupport"
MODES = ("save", "load")


class CorpusError(Exception):
    pass


# ---- the paste and its sidecar

class Cache:
    """A result kept in a JSON file for the inputs it was made from: value is the kept result when
    the inputs are the same as then, else None."""

    def __init__(self, path, inputs):
        self.path = path
        self.key = hashlib.sha256(json.dumps(inputs).encode()).hexdigest()
        self.value = None
        try:
            with open(path, encoding="utf-8") as f:
                kept = json.load(f)
            if kept["key"] == self.key:
                self.value = kept["value"]
        except (OSError, ValueError, KeyError):
            pass

    def keep(self, value):
        with open(self.path, "w", encoding="utf-8") as f:
            json.dump({"key": self.key, "value": value}, f)


def read_sidecar(path):
    """mode, header lines, stubs and the real fields (path, value, compare)."""
    side = {"mode": None, "header": [], "stubs": [], "fields": [], "leaves": [], "preps": []}
    in_stubs = False
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.rstrip("\n")
            if in_stubs:
                if line.strip() == "end-stubs":
                    in_stubs = False
                else:
                    side["stubs"].append(line)
                continue
            stripped = line.strip()
            if not stripped or stripped.startswith("#"):
                continue
            word, _, rest = stripped.partition(" ")
            if word == "mode":
                if rest not in ("delphi", "objfpc"):
                    raise CorpusError(f"{path}:{number}: mode must be delphi or objfpc")
                side["mode"] = rest
            elif word == "header":
                side["header"].append(rest)
            elif word == "stubs":
                in_stubs = True
            elif word == "field":
                # field PATH [= VALUE [~ COMPARE]]
                m = re.fullmatch(r"([\w.]+)(?:\s*=\s*(.+?))?(?:\s*~\s*(\w+))?", rest)
                if not m:
                    raise CorpusError(f"{path}:{number}: cannot read field line")
                side["fields"].append({"path": m.group(1), "value": m.group(2), "compare": m.group(3)})
            elif re.fullmatch(r"(leaf|prep)(@\d+)?", word):
                # Test values below a field, for the corrected code's proof, in a numbered run (1 when
                # not given): "leaf PATH = VALUE [~ COMPARE]", "prep STATEMENT".
                run = int(word.partition("@")[2] or 1)
                if word.startswith("prep"):
                    side["preps"].append({"run": run, "statement": rest})
                    continue
                m = re.fullmatch(r"([\w.\[\]]+)\s*=\s*(.+?)(?:\s*~\s*(\w+))?", rest)
                if not m:
                    raise CorpusError(f"{path}:{number}: cannot read leaf line")
                side["leaves"].append({"run": run, "path": m.group(1), "value": m.group(2), "compare": m.group(3)})
            else:
                raise CorpusError(f"{path}:{number}: unknown line '{word}'")
    if in_stubs:
        raise CorpusError(f"{path}: stubs without end-stubs")
    if side["mode"] is None:
        raise CorpusError(f"{path}: no mode line")
    return side


def pascal_tokens(text):
    """(token, line) pairs of Pascal source: comments, directives and strings skipped."""
    tokens = []
    i, line, n = 0, 1, len(text)
    while i < n:
        c = text[i]
        if c == "\n":
            line += 1
            i += 1
        elif c.isspace():
            i += 1
        elif c == "{":
            end = text.find("}", i)
            end = n if end < 0 else end + 1
            line += text.count("\n", i, end)
            i = end
        elif text.startswith("(*", i):
            end = text.find("*)", i + 2)
            end = n if end < 0 else end + 2
            line += text.count("\n", i, end)
            i = end
        elif text.startswith("//", i):
            end = text.find("\n", i)
            i = n if end < 0 else end
        elif c == "'":
            end = text.find("'", i + 1)
            i = n if end < 0 else end + 1
        elif c.isalnum() or c == "_":
            j = i
            while j < n and (text[j].isalnum() or text[j] == "_"):
                j += 1
            tokens.append((text[i:j], line))
            i = j
        else:
            tokens.append((c, line))
            i += 1
    return tokens


def field_lines(paste_text, fields, record_types):
    """The line each real field is declared on: its name, searched in declaration order after
    the header of its record, as a declared name (followed by ':' or ',')."""
    tokens = pascal_tokens(paste_text)
    lower = [t.lower() for t, _ in tokens]
    position = {}
    lines = {}
    for field in fields:
        parts = field["path"].split(".")
        var = parts[0].lower()
        if var not in position:
            type_name = record_types.get(var)
            if type_name is None:
                raise CorpusError(f"field {field['path']}: no record variable {parts[0]} in the generated code")
            start = None
            for k in range(len(tokens) - 1):
                if lower[k] == type_name.lower() and lower[k + 1] in ("=", "<"):
                    start = k + 1
                    break
            if start is None:
                raise CorpusError(f"field {field['path']}: no declaration of {type_name}")
            position[var] = start
        name = parts[-1].lower()
        k = position[var]
        while k < len(tokens) - 1 and not (lower[k] == name and lower[k + 1] in (":", ",")):
            k += 1
        if k >= len(tokens) - 1:
            raise CorpusError(f"field {field['path']}: its declaration is not found in order")
        lines[field["path"]] = tokens[k][1]
        position[var] = k + 1
    return lines


# ---- the generated code

def generate(quorin_gen, paste, mode):
    out = subprocess.run([quorin_gen, "--" + mode, "--lf", paste], capture_output=True, check=True)
    lines = out.stdout.decode("latin-1").split("\n")
    keys, section = [], None
    i = 1
    while lines[i] != "}":
        if lines[i].startswith("[") and lines[i].endswith("]"):
            section = lines[i][1:-1]
        elif lines[i]:
            keys.append((section, lines[i][:-1]))  # drop the "=" the sketch adds
        i += 1
    var_start = lines.index("var") + 1
    var_end = lines.index("", var_start)
    var_lines = lines[var_start:var_end]
    body_start = lines.index("  Ini := TIniFile.Create(AFileName);") + 1
    body_end = len(lines) - 2
    statements = [line for line in lines[body_start:body_end] if line]
    if len(statements) != len(keys):
        raise CorpusError(f"{paste}: {len(statements)} statements but {len(keys)} keys")
    return keys, var_lines, statements


def normalized_path(section, key):
    """RecordVar.Field as the compiler reads it: no comments, no blanks, any letter case."""
    text = re.sub(r"\{[^}]*\}|\(\*.*?\*\)", "", section + "." + key)
    return re.sub(r"\s+", "", text).lower()


def default_compare(value):
    """A decimal literal is a float: it comes back to 15 significant digits."""
    return "SameFloat" if re.fullmatch(r"-?\d+\.\d+(E-?\d+)?", value) else None


def may_run_on(line):
    """False when the line may open a comment that goes on past its end (then it is compiled alone,
    so that it cannot swallow the lines after it)."""
    in_string = False
    for k, c in enumerate(line):
        if c == "'":
            in_string = not in_string
        elif not in_string and (c == "{" or line.startswith("(*", k)):
            return False
    return True


# ---- the program

class Program:
    """The program text, with the owner of each line: ("stmt", mode, index), ("var", index),
    ("fill", field path) for the test code, or None."""

    def __init__(self):
        self.lines = []
        self.owners = []

    def add(self, text, owner=None):
        for line in text.split("\n"):
            self.lines.append(line)
            self.owners.append(owner)

    def text(self):
        return "\n".join(self.lines) + "\n"


def needs_type_keyword(paste_text):
    tokens = pascal_tokens(paste_text)
    return not tokens or tokens[0][0].lower() not in ("type", "const", "var", "resourcestring")


def build_program(name, paste_text, side, var_lines, statements, live, fills=()):
    """live: the set of owners whose lines stay. fills: (path, value, compare) of the fields to
    round-trip."""
    p = Program()
    p.add(f"program {name};")
    p.add("{$mode " + side["mode"] + "}{$H+}")
    for header in side["header"]:
        p.add(header)
    p.add(f"uses {UNITS};")
    if needs_type_keyword(paste_text):
        p.add("type")
    p.add(paste_text.rstrip("\n"))
    p.add("")
    for stub in side["stubs"]:
        p.add(stub)
    p.add("var")
    var_names = []
    var_types = {}
    for k, line in enumerate(var_lines):
        if ("var", k) in live:
            p.add(line, ("var", k))
            var_names.append((k, line.split(" : ")[0].strip()))
            var_types[k] = line.split(" : ", 1)[1].rstrip(";").strip()
    for k, var in var_names:
        p.add(f"  Expected{k}: {var_types[k]};", ("var", k))
    p.add("  Ini: TIniFile;\n  IniName: string;\n")
    for mode in MODES:
        p.add(f"procedure {mode.capitalize()}All;\nbegin\n  Ini := TIniFile.Create(IniName);")
        for i, statement in enumerate(statements[mode]):
            owner = ("stmt", mode, i)
            if owner in live:
                p.add("  try", owner)
                p.add(statement, owner)
                p.add(f"  except on E: Exception do ReportRunFailure('{mode}', {i}, E); end;", owner)
        p.add("  Ini.Free;\nend;\n")
    p.add("procedure ClearAll;\nbegin")
    for k, var in var_names:
        p.add(f"  Finalize({var}); FillChar({var}, SizeOf({var}), 0);", ("var", k))
    p.add("end;\n\nprocedure FillAll;\nbegin")
    for path, value, _ in fills:
        p.add(f"  {path} := {value};", ("fill", path))
    for k, var in var_names:
        p.add(f"  Expected{k} := {var};", ("var", k))
    p.add("end;\n\nprocedure CheckAll(const Stage: string);\nbegin")
    for path, value, compare in fills:
        k = next(k for k, var in var_names if var.lower() == path.split(".")[0].lower())
        expected = f"Expected{k}." + path.split(".", 1)[1]
        same = f"{compare}({path}, {expected})" if compare else f"{path} = {expected}"
        p.add(f"  ReportField(Stage, '{path}', {same});", ("fill", path))
    p.add("end;\n\nbegin\n  IniName := ParamStr(1);\n  DeleteFile(IniName);\n  FillAll;\n  SaveAll;"
          "\n  ClearAll;\n  CheckAll('cleared');\n  LoadAll;\n  CheckAll('loaded');\nend.")
    return p


FPC_MESSAGE = re.compile(r"^(.*)\((\d+),(\d+)\) (Error|Fatal): (.*)$")
# The compiler with its options, and what runs the programs it links: this machine's own, unless a
# script sets them for another target (prove.py --win64).
FPC = ["fpc"]
RUN_WITH = []
EXECUTABLE_SUFFIX = ""


def run_fpc(work, name, text, link, verbosity="ew"):
    """Compiles the program text as WORK/NAME.pas (and links it when link): fpc's exit status and log."""
    source = os.path.join(work, name + ".pas")
    with open(source, "w", encoding="latin-1") as f:
        f.write(text)
    units = os.path.join(work, "..", "..", "units")
    args = FPC + ["-v" + verbosity, "-Se100", "-Fu" + units, "-FE" + work, "-FU" + work, source]
    if not link:
        args.insert(len(FPC), "-s")
    result = subprocess.run(args, capture_output=True)
    return result.returncode, result.stdout.decode("latin-1")


def compile_program(work, name, program, link):
    returncode, log = run_fpc(work, name, program.text(), link)
    errors = []
    for line in log.splitlines():
        m = FPC_MESSAGE.match(line)
        if m and os.path.basename(m.group(1)) == name + ".pas":
            errors.append((int(m.group(2)), m.group(5)))
    if returncode != 0 and not errors:
        reasons = [line for line in log.splitlines() if re.search(r"\b(Error|Fatal):", line)]
        errors.append((None, reasons[0] if reasons else "fpc failed"))
    return errors, log


def judge_paste(quorin_gen, work_root, judge_version, set_name, paste):
    stem = os.path.splitext(os.path.basename(paste))[0]
    name = "P" + re.sub(r"\W", "_", stem)
    work = os.path.join(work_root, set_name, stem)
    os.makedirs(work, exist_ok=True)
    side = read_sidecar(os.path.splitext(paste)[0] + ".fields")
    with open(paste, encoding="latin-1") as f:
        paste_text = f.read()

    generated = {mode: generate(quorin_gen, paste, mode) for mode in MODES}
    # The verdict depends only on these; a run with the same ones reuses it.
    cache = Cache(os.path.join(work, "verdict.json"), [paste_text, side, generated, judge_version])
    if cache.value is not None:
        return cache.value
    keys, var_lines, _ = generated["load"]
    if generated["save"][0] != keys or generated["save"][1] != var_lines:
        raise CorpusError(f"{paste}: load and save code disagree on keys or variables")
    statements = {mode: generated[mode][2] for mode in MODES}
    record_types = {}
    for line in var_lines:
        var, _, type_name = line.partition(" : ")
        record_types[var.strip().lower()] = type_name.rstrip(";").strip()

    # Which statement belongs to which real field: the first one whose path is the field's.
    field_paths = {f["path"].lower(): f for f in side["fields"]}
    owner_of = {}
    field_of = {}
    for i, (section, key) in enumerate(keys):
        path = normalized_path(section, key)
        if path in field_paths and path not in owner_of:
            owner_of[path] = i
            field_of[i] = field_paths[path]

    # Compile; take out the lines fpc reports until the program is clean. A line that may open a
    # comment running past its end is compiled alone first.
    all_owners = {("var", k) for k in range(len(var_lines))}
    all_owners |= {("stmt", m, i) for m in MODES for i in range(len(keys))}
    def line_of(owner):
        return var_lines[owner[1]] if owner[0] == "var" else statements[owner[1]][owner[2]]

    failed = {}
    alone = {owner for owner in all_owners if not may_run_on(line_of(owner))}
    live = all_owners - alone
    plain_vars = {owner for owner in live if owner[0] == "var"}
    for owner in sorted(alone):
        program = build_program(name, paste_text, side, var_lines, statements, plain_vars | {owner})
        errors, _ = compile_program(work, name, program, False)
        if errors:
            failed[owner] = "alone: " + errors[0][1]
        else:
            live.add(owner)
    # Values go in only for the fields whose statements are both still in, so each pass also
    # links the program that runs.
    def round_trips():
        return [f for i, f in field_of.items() if ("stmt", "save", i) in live and ("stmt", "load", i) in live]

    for _ in range(len(all_owners) + 1):
        fills = [(f["path"], f["value"], f["compare"] or default_compare(f["value"]))
                 for f in round_trips() if f["value"] is not None]
        program = build_program(name, paste_text, side, var_lines, statements, live, fills)
        errors, log = compile_program(work, name, program, True)
        if not errors:
            break
        owners = [(program.owners[line - 1] if line else None, message) for line, message in errors]
        # An error in the test code is ours, unless a generated line it depends on failed too.
        if all(owner is None or owner[0] == "fill" for owner, _ in owners):
            raise CorpusError(f"{paste}: fpc reports an error outside the generated lines:\n{log}\n"
                              f"in {os.path.join(work, name + '.pas')}")
        for owner, message in owners:
            if owner is not None and owner[0] != "fill":
                failed.setdefault(owner, message)
                live.discard(owner)
    for f in round_trips():
        if f["value"] is None:
            raise CorpusError(f"{paste}: {f['path']} compiles both ways and needs a test value")

    ini = os.path.join(work, "params.ini")
    run = subprocess.run([os.path.join(work, name), ini], capture_output=True, timeout=30)
    run_failed = {}
    same = {}
    for line in run.stdout.decode("latin-1").splitlines():
        parts = line.split(" ", 3)
        if parts[0] == "RUNFAIL":
            run_failed.setdefault(("stmt", parts[1], int(parts[2])), parts[3])
        elif parts[0] == "FIELD":
            if parts[1] == "cleared" and parts[3] == "same":
                raise CorpusError(f"{paste}: the test value of {parts[2]} equals the cleared value")
            if parts[1] == "loaded":
                same[parts[2].lower()] = parts[3] == "same"
    if run.returncode != 0 or len(same) != len(fills):
        raise CorpusError(f"{paste}: the judged program ended badly ({run.returncode}):\n"
                          f"{run.stdout.decode('latin-1')}{run.stderr.decode('latin-1')}")

    rows = []
    for mode in MODES:
        for i in range(len(keys)):
            owner = ("stmt", mode, i)
            field = field_of.get(i)
            compiles = owner not in failed
            if owner in failed:
                verdict, detail = ("a" if field else "d"), failed[owner]
            elif owner in run_failed:
                verdict, detail = "b", run_failed[owner]
            elif not field:
                verdict, detail = "d", "no such field"
            elif same.get(field["path"].lower()):
                verdict, detail = "e", "comes back"
            else:
                other = ("stmt", "load" if mode == "save" else "save", i)
                why = ("the other statement does not compile" if other in failed else
                       "the other statement fails at run time" if other in run_failed else "value changed")
                verdict, detail = "c", why
            rows.append(["stmt", set_name, stem, mode, str(i), verdict, "yes" if compiles else "no",
                         field["path"] if field else "-", detail.replace("\t", " ")])
    lines = field_lines(paste_text, side["fields"], record_types)
    for f in side["fields"]:
        if f["path"].lower() not in owner_of:
            rows.append(["missing", set_name, stem, "-", "-", "missing", "-", f["path"], str(lines[f["path"]])])
    cache.keep(rows)
    return rows


def prepare(work_root, scripts):
    """Compiles the support unit into WORK_ROOT/units. Returns what a cached result depends on
    besides its paste: the compiler's version and the texts of the scripts and the support unit."""
    units = os.path.join(work_root, "units")
    os.makedirs(units, exist_ok=True)
    support_source = os.path.join(HERE, "JudgeSupport.pas")
    support = subprocess.run(FPC + ["-vew", "-FU" + units, support_source], capture_output=True)
    if support.returncode != 0:
        raise CorpusError(support.stdout.decode("latin-1"))
    version = [subprocess.run(FPC + ["-iV"], capture_output=True, text=True).stdout, " ".join(FPC)]
    for source in list(scripts) + [support_source]:
        with open(source, encoding="utf-8") as f:
            version.append(f.read())
    return version


def for_each_paste(set_dirs, work):
    """work(set name, paste path) for every paste of set_dirs, on every processor; the results in
    set and file order."""
    jobs = [(os.path.basename(os.path.normpath(d)), os.path.join(d, entry))
            for d in set_dirs for entry in sorted(os.listdir(d)) if entry.endswith(".pas")]
    with concurrent.futures.ThreadPoolExecutor(os.cpu_count() or 1) as pool:
        return list(pool.map(lambda job: work(*job), jobs))


def judge_sets(quorin_gen, work_root, set_dirs):
    """The verdict rows of every paste in set_dirs, in set and file order."""
    work_root = os.path.abspath(work_root)
    # A change to the judge, its support unit or the compiler judges everything afresh.
    judge_version = prepare(work_root, [os.path.join(HERE, "judge.py")])
    results = for_each_paste(set_dirs, lambda set_name, paste:
                             judge_paste(quorin_gen, work_root, judge_version, set_name, paste))
    return [row for rows in results for row in rows]


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    for row in judge_sets(sys.argv[1], sys.argv[2], sys.argv[3:]):
        print("\t".join(row))


if __name__ == "__main__":
    try:
        main()
    except CorpusError as error:
        sys.exit(f"judge.py: {error}")
