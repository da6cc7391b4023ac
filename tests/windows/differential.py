# SPDX-License-Identifier: MIT
"""The Linux and the Windows filter side by side: the same inputs, options and file names must give
the same bytes on standard output and standard error, and the same exit status.

The inputs are the golden example, the diagnostics corpus, the fuzz seeds and texts made here with
odd line breaks, NULs, Ctrl-Z bytes, byte-order marks and names in other scripts; each goes in as
a file and on standard input. The Windows filter runs under wine through wine-run.sh, whose
retries of wine's own start-up failure are counted and shown.

Usage: differential.py LINUX_GEN LINUX_SMALL_GEN WINDOWS_GEN WINDOWS_SMALL_GEN SMALL_LIMIT WINE_RUN
                       SOURCE_DIR WORK_DIR
"""
import concurrent.futures
import os
import random
import shutil
import subprocess
import sys

# Every option set runs on the hand-made inputs, the golden example and the corpus; the fuzz seeds,
# many and small, run with the first few.
OPTION_SETS = [[], ["--check"], ["--fix", "--save"], ["--save"], ["--lf"], ["--save", "--lf"],
               ["--check", "--save"], ["--check", "--format=fpc"], ["--fix"], ["--fix", "--lf"],
               ["--fix", "--types", "types.pas"], ["--check", "--types", "types.pas"]]
SEED_OPTION_SETS = 3
RETRY_MARK = b"wine-run.sh: wine failed to start"


def made_inputs(golden):
    """Hand-made inputs as {name: bytes}; names in other scripts among them."""
    lf = golden.replace(b"\r\n", b"\n")
    rng = random.Random(23)
    return {
        "lf-only.pas": lf,
        "cr-only.pas": lf.replace(b"\n", b"\r"),
        "mixed-breaks.pas": b"TA = record\r\n  X: Integer;\n  Y: string;\r  Z: Double;\n\rend;\r\n",
        "nul-bytes.pas": b"TA = record\r\n  X\0: Integer;\r\n  \0Y: string;\r\nend;\r\n\0",
        "ctrl-z.pas": b"TA = record\r\n  X: Integer;\r\n\x1a\r\n  Y: string;\x1a\r\nend;\r\n\x1a",
        "utf8-bom.pas": b"\xef\xbb\xbf" + golden,
        "utf16-bom.pas": b"\xff\xfe" + "TA = record\r\n  X: Integer;\r\nend;\r\n".encode("utf-16-le"),
        "empty.pas": b"",
        "no-final-break.pas": b"TA = record\r\n  X: Integer;\r\nend;",
        "cr-at-end.pas": b"TA = record\r\n  X: Integer;\r",
        "long-line.pas": b"TA = record\r\n  " + b"X" * 100000 + b": Integer;\r\nend;\r\n",
        "random.bin": bytes(rng.randrange(256) for _ in range(300000)),
        "Жук日本.pas": golden,
        "ελληνικά ü.pas": "TΦ = record\r\n  Ωμέγα: Integer;\r\nend;\r\n".encode(),
        "types.pas": b"type TShapeKind = (skCircle, skSquare);\r\nTAlign = (alLeft, alRight);\r\n",
    }


def run(command, stdin_bytes, cwd):
    result = subprocess.run(command, input=stdin_bytes, capture_output=True, cwd=cwd, timeout=300)
    return result.returncode, result.stdout, result.stderr


def main():
    if len(sys.argv) != 9:
        sys.exit(__doc__)
    if not os.path.exists(sys.argv[1]):
        print(f"no Linux filter at {sys.argv[1]} to compare with: skipped")
        sys.exit(77)
    linux_gen, linux_small, windows_gen, windows_small, small_limit, wine_run, source, work = sys.argv[1:]
    linux_gen, linux_small, windows_gen, windows_small, wine_run, source, work = map(
        os.path.abspath, (linux_gen, linux_small, windows_gen, windows_small, wine_run, source, work))
    small_limit = int(small_limit)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    with open(os.path.join(source, "tests", "golden", "example.pas"), "rb") as f:
        golden = f.read()

    # (name in the work folder, whether it is a fuzz seed)
    inputs = []
    for name, data in made_inputs(golden).items():
        with open(os.path.join(work, name), "wb") as f:
            f.write(data)
        inputs.append((name, False))
    sources = [os.path.join(source, "tests", "golden", "example.pas")]
    corpus = os.path.join(source, "tests", "diagnostics", "corpus")
    sources += [os.path.join(corpus, s, n) for s in sorted(os.listdir(corpus))
                for n in sorted(os.listdir(os.path.join(corpus, s))) if n.endswith(".pas")]
    seeds = []
    for target in ("generate_param_code_fuzzer", "diagnostics_fuzzer", "corrected_code_fuzzer"):
        folder = os.path.join(source, "fuzz", "corpus", target)
        seeds += [os.path.join(folder, n) for n in sorted(os.listdir(folder))]
    for number, path in enumerate(sources + seeds):
        name = f"{number:04d}-{os.path.basename(path)}"
        shutil.copyfile(path, os.path.join(work, name))
        inputs.append((name, path in seeds))

    # (label, arguments, standard input, small-limit build)
    jobs = []
    for name, seed in inputs:
        with open(os.path.join(work, name), "rb") as f:
            data = f.read()
        for options in OPTION_SETS[:SEED_OPTION_SETS] if seed else OPTION_SETS:
            jobs.append((name, options + [name], None, False))
        jobs.append((name + " on standard input", ["--check"] if seed else [], data, False))
        if not seed:
            jobs.append((name + " on standard input", ["--fix", "--save", "-"], data, False))

    # Failures, each with its one-line message, and the input limit at its edge.
    os.makedirs(os.path.join(work, "a folder"))
    at_limit = b" " * small_limit
    for name, data in (("at-limit.pas", at_limit), ("past-limit.pas", at_limit + b" ")):
        with open(os.path.join(work, name), "wb") as f:
            f.write(data)
    # A sparse file of 4.5 GiB: its size must be known as 64 bits to be refused before it is read.
    with open(os.path.join(work, "huge.pas"), "wb") as f:
        f.truncate(9 << 29)
    jobs += [
        ("a missing file", ["missing.pas"], None, False),
        ("a missing file in another script", ["Жук-нет.pas"], None, False),
        ("a folder", ["a folder"], None, False),
        ("a missing --types source", ["--fix", "--types", "Жук-нет.pas", "Жук日本.pas"], None, False),
        ("a file over the limit", ["huge.pas"], None, False),
        ("an unknown option", ["--frobnicate"], None, False),
        ("an unknown option in another script", ["--ключ"], None, False),
        # Windows refuses file names with control characters; options show the escaping.
        ("an unknown option with an escape byte", ["--new\x1b[31m"], None, False),
        ("two files", ["a.pas", "b.pas"], None, False),
        ("--format without --check", ["--format=fpc", "Жук日本.pas"], None, False),
        ("--help", ["--help"], None, False),
        ("--version", ["--version"], None, False),
        ("a file of the limit", ["at-limit.pas"], None, True),
        ("a file past the limit", ["past-limit.pas"], None, True),
        ("a stream of the limit", [], at_limit, True),
        ("a stream past the limit", [], at_limit + b"  ", True),
    ]

    def compare(job):
        label, arguments, stdin_bytes, small = job
        linux = run([linux_small if small else linux_gen] + arguments, stdin_bytes, work)
        status, out, err = run([wine_run, windows_small if small else windows_gen] + arguments, stdin_bytes, work)
        lines = err.split(b"\n")
        retries = sum(1 for line in lines if line.startswith(RETRY_MARK))
        err = b"\n".join(line for line in lines if not line.startswith(RETRY_MARK))
        return label, arguments, linux, (status, out, err), retries

    failures = 0
    retries = 0
    with concurrent.futures.ThreadPoolExecutor(os.cpu_count() or 1) as pool:
        for label, arguments, linux, windows, retried in pool.map(compare, jobs):
            retries += retried
            if linux != windows:
                failures += 1
                if failures <= 10:
                    what = [part for part, a, b in zip(("exit status", "standard output", "standard error"),
                                                        linux, windows) if a != b]
                    print(f"DIFFERENT {', '.join(what)}: {label}: quorin-gen {' '.join(arguments)}")
                    print(f"  Linux:   {linux[0]} {linux[1][:120]!r} {linux[2][:200]!r}")
                    print(f"  Windows: {windows[0]} {windows[1][:120]!r} {windows[2][:200]!r}")
    print(f"{len(jobs)} runs on {len(inputs)} inputs: {len(jobs) - failures} the same, {failures} different; "
          f"wine failed to start {retries} times, each run again")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
