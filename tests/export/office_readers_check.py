#!/usr/bin/env python3
"""Worksheets as the office programs at hand print them.

Writes each case as PDF, RTF, XLS and XLSX, has LibreOffice Writer and Calc
and Gnumeric print the RTF and the workbooks to PDF, and reads every PDF back with
pdftotext -bbox. Every question (and answer) must stand whole, as one word on
one line, in our PDF and in every reader's; every PDF must have our page
count; in our PDF no two words of a line overlap and none leaves the paper.

Usage: office_readers_check.py NUMERELLE [WORKDIR]
Prints a table of what each reader got wrong; exits 1 if anything did, 77
(skipped) when a reader is not installed.
"""
import collections
import html
import os
import re
import shutil
import subprocess
import sys
import tempfile

# Stands for the lowest row spacing the program takes for the case.
FLOOR = "floor"

# name, generator and layout arguments; every case is written with and
# without its answer key where "--answers" is given.
CASES = [
    ("simple 6 col 16pt", ["--simple", "1=20,6=20,12=20,14=20", "--seed", "7", "--answers"]),
    ("simple 6 col 3 pages", ["--simple", "2=45,7=36,11=45,13=60,15=80,16=80", "--seed", "11", "--answers"]),
    ("1 col 40pt spacing 20", ["--simple", "1=12", "--columns", "1", "--font-size", "40",
                               "--row-spacing", "20", "--seed", "5"]),
    ("12 col 8pt", ["--simple", "1=45,2=45,6=36", "--columns", "12", "--font-size", "8", "--seed", "5",
                    "--answers"]),
    ("advanced 4 col", ["--advanced", "40", "--operators", "3", "--pairs", "1", "--columns", "4",
                        "--seed", "5", "--answers"]),
    # The window's defaults: questions too long for six columns at 16 pt.
    ("advanced defaults", ["--advanced", "20", "--seed", "5", "--answers"]),
    ("row spacing at floor", ["--simple", "6=30,7=30,14=30", "--row-spacing", FLOOR, "--seed", "3",
                              "--answers"]),
]

LAYOUT = {"--columns", "--font-size", "--row-spacing", "--font"}
READERS = ["ours", "Writer", "Calc", "Gnumeric", "Calc XLSX", "Gnumeric XLSX"]

# Gnumeric 1.12.55 reads an XLSX sheet's <rowBreaks> as column breaks and then
# keeps making pages up to that column, past the last used one: its page count
# says nothing about our file (Calc reads the same breaks as row breaks, and
# Gnumeric prints our XLS right). Every text must still stand whole there.
PAGES_NOT_JUDGED = {"Gnumeric XLSX": "Gnumeric 1.12.55 takes XLSX row breaks for column breaks"}

WORD = re.compile(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>')
PAGE = re.compile(r'<page width="([\d.]+)" height="([\d.]+)">')


def run(args, **kw):
    return subprocess.run(args, check=True, capture_output=True, text=True, **kw)


def pages_of(pdf):
    """Pages as (width, height, [(x0, y0, x1, y1, text)])."""
    out = run(["pdftotext", "-bbox", pdf, "-"]).stdout
    pages = []
    for chunk in out.split("<page ")[1:]:
        size = PAGE.match("<page " + chunk)
        words = [(float(a), float(b), float(c), float(d), html.unescape(t))
                 for a, b, c, d, t in WORD.findall(chunk)]
        pages.append((float(size.group(1)), float(size.group(2)), words))
    return pages


def missing(expected, pages):
    found = collections.Counter(w[4] for _, _, words in pages for w in words)
    return sum(max(0, n - found[text]) for text, n in expected.items())


def layout_faults(pages):
    faults = 0
    for width, height, words in pages:
        for x0, y0, x1, y1, _ in words:
            if x0 < 0 or y0 < 0 or x1 > width or y1 > height:
                faults += 1
        for i, a in enumerate(words):
            for b in words[i + 1:]:
                same_line = min(a[3], b[3]) - max(a[1], b[1]) > 0.5 * min(a[3] - a[1], b[3] - b[1])
                if same_line and min(a[2], b[2]) - max(a[0], b[0]) > 0.5:
                    faults += 1
    return faults


def row_spacing_floor(program, args, env, work):
    """The lowest --row-spacing this sheet takes, from the program's own refusals:
    first of what no sheet takes, then of what would make this one's rows overlap."""
    value = "-1000"
    for _ in range(2):
        probe = [a if a != FLOOR else value for a in args] + ["-o", os.path.join(work, "floor-probe.pdf")]
        done = subprocess.run([program] + probe, capture_output=True, text=True, env=env)
        if done.returncode == 0:
            return value
        lowest = re.search(r"应为 (-?\d+) 到", done.stderr)
        if not lowest:
            raise RuntimeError(f"no row-spacing floor in: {done.stderr}")
        value = lowest.group(1)
    return value


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    program = os.path.abspath(sys.argv[1])
    for tool in ("soffice", "ssconvert", "pdftotext"):
        if not shutil.which(tool):
            print(f"SKIP: {tool} is not installed (scripts/install-deps.sh test installs it)")
            return 77
    work = sys.argv[2] if len(sys.argv) > 2 else tempfile.mkdtemp(prefix="office-readers-")
    os.makedirs(work, exist_ok=True)
    env = dict(os.environ, LC_ALL="C.UTF-8", LANG="C.UTF-8", QT_QPA_PLATFORM="offscreen")

    expected, ours = {}, {}
    for k, (_, args) in enumerate(CASES):
        if FLOOR in args:
            args[args.index(FLOOR)] = row_spacing_floor(program, args, env, work)
        base = os.path.join(work, f"case{k}")
        gen = [a for a in args if a != "--answers"]
        questions = [a for i, a in enumerate(gen) if a not in LAYOUT and gen[i - 1] not in LAYOUT]
        texts = collections.Counter(run([program] + questions, env=env).stdout.split())
        answers = collections.Counter()
        if "--answers" in args:
            run([program] + gen + ["-o", base + "-key.txt", "--answers-only"], env=env)
            with open(base + "-key.txt", encoding="utf-8") as key:
                answers = collections.Counter(t for t in key.read().split() if "=" in t)
        expected[k] = (texts, answers)
        for ext in ("pdf", "rtf", "xls", "xlsx"):
            run([program] + args + ["-o", f"{base}-{ext}.{ext}"], env=env)
        ours[k] = pages_of(base + "-pdf.pdf")

    office = [os.path.join(work, f"case{k}-{ext}.{ext}") for k in range(len(CASES)) for ext in ("rtf", "xls", "xlsx")]
    profile = tempfile.mkdtemp(prefix="lo-profile-")
    try:
        run(["soffice", f"-env:UserInstallation=file://{profile}", "--headless", "--convert-to", "pdf",
             "--outdir", os.path.join(work, "lo")] + office, env=dict(env, HOME=profile), timeout=600)
    finally:
        shutil.rmtree(profile, ignore_errors=True)
    for k in range(len(CASES)):
        base = os.path.join(work, f"case{k}")
        run(["ssconvert", base + "-xls.xls", base + "-gnumeric.pdf"], env=env)
        run(["ssconvert", base + "-xlsx.xlsx", base + "-gnumeric-xlsx.pdf"], env=env)

    failed = False
    print(f"{'case':24} {'reader':13} {'pages':>9} {'questions':>10} {'answers':>8} {'overlaps':>9}")
    print(f"{'':24} {'':13} {'':>9} {'not whole':>10} {'not whole':>8}")
    for k, (name, _) in enumerate(CASES):
        base = os.path.join(work, f"case{k}")
        want = len(ours[k])
        results = {"ours": ours[k],
                   "Writer": pages_of(os.path.join(work, "lo", f"case{k}-rtf.pdf")),
                   "Calc": pages_of(os.path.join(work, "lo", f"case{k}-xls.pdf")),
                   "Gnumeric": pages_of(base + "-gnumeric.pdf"),
                   "Calc XLSX": pages_of(os.path.join(work, "lo", f"case{k}-xlsx.pdf")),
                   "Gnumeric XLSX": pages_of(base + "-gnumeric-xlsx.pdf")}
        for reader in READERS:
            pages = results[reader]
            lost_questions, lost_answers = (missing(texts, pages) for texts in expected[k])
            overlaps = layout_faults(pages) if reader == "ours" else 0
            pages_judged = reader not in PAGES_NOT_JUDGED
            bad = lost_questions or lost_answers or overlaps or (pages_judged and len(pages) != want)
            failed = failed or bad
            print(f"{name:24} {reader:13} {len(pages):>4}/{want:<4} {lost_questions:>10} {lost_answers:>8}"
                  f" {overlaps:>9}"
                  + ("   FAIL" if bad else "")
                  + ("" if pages_judged or len(pages) == want else "   (pages not judged)"))
    for reader, reason in PAGES_NOT_JUDGED.items():
        print(f"pages not judged for {reader}: {reason}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
