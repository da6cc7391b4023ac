# SPDX-License-Identifier: MIT
"""Runs README's editor recipes in the real Vim and Emacs and checks where every finding lands.

The recipes are read from README's "In an editor" section, so that README cannot say what is not
tested. On files with multi-byte characters, emoji, tabs, blanks and colons in their names, CR LF
line breaks, and on a buffer not saved (standard input), each editor must visit every finding,
with its severity, at the first character of the name the finding is about, and nothing else.
The filter recipes must replace a selection with the corrected code and keep the file's line
breaks. VS Code's matcher is applied with Python's re to the output of the task's arguments, with
VS Code's column counting (UTF-16 units); VS Code itself does not run here.

Usage: editor_recipes.py QUORIN_GEN README WORK_DIR   (exit 77 without vim or emacs)
"""
import json
import os
import re
import shlex
import shutil
import subprocess
import sys

# The fixture: each finding is named by its line, the text it must land on, and its severity.
FIXTURE = [
    "type",
    "  TConn = record",
    "    { Größe } Port: Word;",
    "\t{😀}\tSize: Int64;",
    "    Name: TOuter;",
    "    A: Integer; Übrig: Integer;",
    "    { 😀 Größe } Left, Top: Integer;",
    "    {中文} {x\tyz}\tB: Real;",
    "  end;",
]
EXPECTED = [(3, "Port", "error"), (4, "Size", "warning"), (5, "Name", "note"), (6, "Übrig", "warning"),
            (7, "Left, Top", "error"), (8, "B: Real", "error")]

failures = []


def check(name, ok, detail=""):
    if not ok:
        failures.append(f"{name}: {detail}")
    print(("ok   " if ok else "FAIL ") + name + ("" if ok else f"\n     {detail}"))


def recipes(readme):
    text = open(readme, encoding="utf-8").read()
    section = text[text.index("### In an editor"):]
    section = section[:section.index("\n## ")]
    blocks = re.findall(r"```(\w+)\n(.*?)```", section, re.S)
    vim = [b for lang, b in blocks if lang == "vim"]
    found = {
        "vim_make": vim[0].strip().splitlines(),
        "vim_stdin": vim[1].strip().splitlines(),
        "elisp": next(b for lang, b in blocks if lang == "elisp"),
        "emacs_compile": re.search(r"`M-x compile RET (.*?) RET`", section).group(1),
        "vim_filter": re.search(r"`(:'<,'>!.*?)`", section).group(1),
        "emacs_filter": re.search(r"`C-u M-\| (.*?) RET`", section).group(1),
        "vscode": json.loads(next(b for lang, b in blocks if lang == "json")),
        "lazarus": re.search(r"the\s+parameters\s+`(.*?)`", section).group(1),
    }
    return found


def write_fixture(path, crlf):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(("\r\n" if crlf else "\n").join(FIXTURE).encode() + (b"\r\n" if crlf else b"\n"))


def compare_visits(name, visits, path):
    """visits: (file, line, text at the cursor, severity) for each finding the editor visited."""
    expected = [(os.path.realpath(path), line, start, severity) for line, start, severity in EXPECTED]
    got = [(os.path.realpath(f) if f else f, line, text, severity) for f, line, text, severity in visits]
    ok = len(got) == len(expected) and all(
        g[0] == e[0] and g[1] == e[1] and g[2].startswith(e[2]) and g[3] == e[3] for g, e in zip(got, expected))
    check(name, ok, f"expected {expected}\n     got      {got}")


def vim(script, work):
    script_file = os.path.join(work, "recipe.vim")
    with open(script_file, "w", encoding="utf-8") as f:
        f.write(script)
    # -N -u NONE: no vimrc, no plugins; -i NONE: no viminfo; -es: silent Ex mode, as in a script.
    subprocess.run(["vim", "-N", "-u", "NONE", "-i", "NONE", "-es", "-S", script_file], cwd=work,
                   stdin=subprocess.DEVNULL, capture_output=True, timeout=60)


VIM_VISITS = r"""
let s:out = []
let s:list = getqflist()
for s:i in range(1, len(s:list))
  silent execute 'cc ' . s:i
  let s:e = s:list[s:i - 1]
  call add(s:out, json_encode([expand('%:p'), line('.'), strpart(getline('.'), col('.') - 1), s:e.type]))
endfor
call writefile(s:out, 'visits.json')
qall!
"""
VIM_TYPES = {"e": "error", "w": "warning", "n": "note"}


def vim_visits(work):
    path = os.path.join(work, "visits.json")
    if not os.path.exists(path):
        return [("no visits written", 0, "", "")]
    rows = [json.loads(line) for line in open(path, encoding="utf-8")]
    os.remove(path)
    return [(f, line, text, VIM_TYPES.get(t, t)) for f, line, text, t in rows]


def test_vim_make(r, work, path):
    lines = "\n".join(r["vim_make"])
    vim(f"edit {vim_escape(path)}\n{lines}\nsilent make!\n{VIM_VISITS}", work)
    compare_visits(f"vim :make on {os.path.basename(path)!r}", vim_visits(work), path)


def test_vim_stdin(r, work, path):
    # The file on disk is empty: the findings must come from the buffer, through standard input.
    open(path, "wb").close()
    set_lines = "\n".join(r["vim_make"][1:])  # the errorformat
    fill = "call setline(1, " + json.dumps(FIXTURE, ensure_ascii=False) + ")"
    stdin = "\n".join("silent " + line[1:] for line in r["vim_stdin"])
    vim(f"edit {vim_escape(path)}\n{fill}\n{set_lines}\n{stdin}\n{VIM_VISITS}", work)
    compare_visits(f"vim :cexpr on an unsaved buffer of {os.path.basename(path)!r}", vim_visits(work), path)


def vim_escape(path):
    return re.sub(r"([ \\%#|\"])", r"\\\1", path)


def emacs(forms, work):
    script = os.path.join(work, "recipe.el")
    with open(script, "w", encoding="utf-8") as f:
        f.write(forms)
    return subprocess.run(["emacs", "-Q", "--batch", "-l", script], cwd=work, stdin=subprocess.DEVNULL,
                          capture_output=True, timeout=60)


def elisp_string(text):
    return json.dumps(text, ensure_ascii=False)


EMACS_VISITS = r"""
(require 'compile)
(require 'json)
(let* ((buffer (compile %s))
       (visits nil))
  (while (get-buffer-process buffer) (accept-process-output nil 0.1))
  (with-current-buffer buffer (goto-char (point-min)))
  (setq next-error-last-buffer buffer)
  (condition-case nil
      (while t
        (next-error)
        (let ((type (with-current-buffer buffer
                      (compilation--message->type
                       (get-text-property (marker-position compilation-current-error) 'compilation-message)))))
          ;; next-error shows the source in the selected window, at the finding.
          (with-current-buffer (window-buffer (selected-window))
            (goto-char (window-point (selected-window)))
            (push (list (buffer-file-name) (line-number-at-pos)
                        (buffer-substring-no-properties (point) (line-end-position))
                        (nth type '("note" "warning" "error")))
                  visits))))
    (error nil))
  (with-temp-file "visits.json"
    (set-buffer-file-coding-system 'utf-8-unix)
    (dolist (visit (nreverse visits))
      (insert (json-encode visit) "\n"))))
"""


def test_emacs_compile(r, work, path, display=False):
    command = r["emacs_compile"].replace("settings.pas", shlex.quote(os.path.relpath(path, work)))
    settings = r["elisp"]
    if display:
        # Not a recipe: the display unit against Emacs's own screen columns (tabs of 8).
        command = command.replace("--column-unit=char", "--column-unit=display")
        settings = "(setq compilation-skip-threshold 0)"
    result = emacs(settings + EMACS_VISITS % elisp_string(command), work)
    out = os.path.join(work, "visits.json")
    visits = [tuple(json.loads(line)) for line in open(out, encoding="utf-8")] if os.path.exists(out) else \
        [("no visits written: " + result.stderr.decode(errors="replace")[-300:], 0, "", "")]
    if os.path.exists(out):
        os.remove(out)
    what = "screen columns, --column-unit=display" if display else "the recipe"
    compare_visits(f"emacs compile and next-error on {os.path.basename(path)!r}, {what}", visits, path)


# ---- filters: a selection (the fixture's lines, between two others) replaced by the corrected code

FILTER_FILE = ["unit Settings;", *FIXTURE, "implementation"]


def filter_expected(gen, eol):
    selection = "\n".join(FIXTURE) + "\n"
    code = subprocess.run([gen, "--fix"], input=selection.encode(), capture_output=True, check=True).stdout
    assert b"\r\n" in code and not code.endswith(b"\n")
    return b"unit Settings;" + eol + code.replace(b"\r\n", eol) + eol + b"implementation" + eol


def test_filters(r, gen, work):
    last = len(FILTER_FILE) - 1  # the selection ends on the line before "implementation"
    for eol, path in ((b"\r\n", os.path.join(work, "filter dir", "crlf: file.pas")),
                      (b"\n", os.path.join(work, "filter dir", "lf file.pas"))):
        expected = filter_expected(gen, eol)
        kind = "CR LF" if eol == b"\r\n" else "LF"

        def write():
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(eol.join(line.encode() for line in FILTER_FILE) + eol)

        write()
        vim(f"edit {vim_escape(path)}\ncall setpos(\"'<\", [0, 2, 1, 0])\ncall setpos(\"'>\", [0, {last}, 1, 0])\n"
            f"silent {r['vim_filter'][1:]}\nwrite\nqall!\n", work)
        got = open(path, "rb").read()
        check(f"vim filter in a {kind} file keeps its line breaks and the line after the selection",
              got == expected, f"first difference at byte {first_difference(got, expected)}")
        write()
        emacs(f"""(find-file {elisp_string(path)})
(goto-char (point-min)) (forward-line 1)
(let ((start (point))) (forward-line {last - 1})
  (shell-command-on-region start (point) {elisp_string(r['emacs_filter'])} nil t))
(save-buffer)
""", work)
        got = open(path, "rb").read()
        check(f"emacs filter in a {kind} file keeps its line breaks and the line after the selection",
              got == expected, f"first difference at byte {first_difference(got, expected)}")


def first_difference(a, b):
    n = next((k for k in range(min(len(a), len(b))) if a[k] != b[k]), min(len(a), len(b)))
    return f"{n}: got {a[max(0, n - 20):n + 20]!r}, expected {b[max(0, n - 20):n + 20]!r}"


# ---- VS Code's matcher and Lazarus's parameters, applied to the output of their arguments

def utf16_column(line, text_start):
    return len(line[:text_start].encode("utf-16-le")) // 2 + 1


def test_vscode(r, gen, work, path):
    task = r["vscode"]["tasks"][0]
    pattern = task["problemMatcher"]["pattern"]
    args = [a.replace("${file}", path) for a in task["args"]]
    out = subprocess.run([gen, *args], capture_output=True, text=True).stdout
    lines = open(path, encoding="utf-8").read().splitlines()
    visits = []
    for line in out.splitlines():
        m = re.match(pattern["regexp"], line)
        if not m:
            visits.append(("no match: " + line, 0, "", ""))
            continue
        number, column = int(m.group(pattern["line"])), int(m.group(pattern["column"]))
        source = lines[number - 1]
        # VS Code's column counts UTF-16 units: find the character it lands on.
        at = next((k for k in range(len(source) + 1) if utf16_column(source, k) == column), len(source))
        visits.append((m.group(pattern["file"]), number, source[at:], m.group(pattern["severity"])))
    compare_visits(f"VS Code's matcher with its task's arguments on {os.path.basename(path)!r}", visits, path)


def test_lazarus_parameters(r, gen, path):
    args = [a.replace("$EdFile()", path) for a in r["lazarus"].split()]
    out = subprocess.run([gen, *args], capture_output=True, text=True).stdout
    raw = open(path, "rb").read().split(b"\n")
    visits = []
    for line in out.splitlines():
        m = re.match(r"^(.*)\((\d+),(\d+)\) (Error|Warning|Note): ", line)
        if not m:
            visits.append(("no match: " + line, 0, "", ""))
            continue
        number, column = int(m.group(2)), int(m.group(3))
        visits.append((m.group(1), number, raw[number - 1][column - 1:].decode("utf-8", "replace"),
                       m.group(4).lower()))
    compare_visits(f"Lazarus's parameters (Free Pascal's form, byte columns) on {os.path.basename(path)!r}", visits,
                   path)


def main():
    gen, readme, work = os.path.realpath(sys.argv[1]), sys.argv[2], sys.argv[3]
    if not shutil.which("vim") or not shutil.which("emacs"):
        print("vim or emacs is not installed: the editor recipes are not run")
        return 77
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    os.environ["PATH"] = os.path.dirname(os.path.realpath(gen)) + os.pathsep + os.environ["PATH"]
    r = recipes(readme)
    lf = os.path.join(work, "dir with blanks", "a:b Größe.pas")
    crlf = os.path.join(work, "crlf dir", "c:d.pas")
    write_fixture(lf, crlf=False)
    write_fixture(crlf, crlf=True)
    for path in (lf, crlf):
        test_vim_make(r, work, path)
        test_emacs_compile(r, work, path)
        test_emacs_compile(r, work, path, display=True)
        test_vscode(r, gen, work, path)
        test_lazarus_parameters(r, gen, path)
    test_vim_stdin(r, work, os.path.join(work, "dir with blanks", "unsaved: x.pas"))
    test_filters(r, gen, work)
    print(f"{len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
