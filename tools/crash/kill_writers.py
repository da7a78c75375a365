#!/usr/bin/env python3
"""Writers of entries and of every other change that marks a company unsaved, killed (SIGKILL) at
random moments; after each kill, before any recovery, the books must agree.  Run by hand:

usage: kill_writers.py BIN_DIR [--rounds N] [--seed N]
                       [--writers single,slip,cash,closing,link,tax,new-year,consolidate,eras]

Each writer is one of the benches, posting through its screen headless into a company of its own
in a fresh folder: `single` the single-line entry (hrb010-bench), `slip` 40-line and mixed slips
(slip-bench --random), `cash` lines at the end of the cash book (hrb040-bench --lines), `closing`
the depreciation closing journal posted again and again, each posting replacing the one before
(assets-bench --closing-writer), `link` the accounting-link import's balance update of one new
link text after another (hrb280-bench --writer), `tax` the standard return's hub storing its
final return with F2 again and again (commit-check write tax), `new-year` the year update with the
closing year kept, rolling the newest kept copy on again and again (commit-check write new-year),
`consolidate` the branch consolidation into a new company again and again (commit-check write
consolidate), `eras` the dairy cattle's era update over 20,000 animals, 令和 and 西暦 in turn
(cattle-bench --era-writer; checked instead: every animal's era letter is one and the same, the
file opening).  Each round starts the writer, waits until it has begun (the file WRITING the
writer makes in its temporary folder once its company is made; the single-line entry's journal
past its first pages), kills it a random moment later and then, with no program running and
nothing recovered (for the new year and the consolidation, whose commits are renames, once a
second program has opened the companies: commit-check state, which finishes a commit a kill cut
short, must find every listed company whole):
  - every account's stored period totals equal the sums of its postings (totals-check, the
    current company);
  - every keyed data file of the installation opens and reads to its end (datdump);
  - no posting lacks its partner (a slip's debit and credit postings come and go together);
  - each company the writer changed, made saved before, reads unsaved in its master and in its
    registration-list entry (JM-HZKB, LS-HZKB 0): the company once its journal holds a slip the
    writer posted (above those its company was seeded with), the tax hub's once its return
    master holds a record, every company the new year rolled into its next year, every company a
    consolidation made.  The mark goes into the commit of the change, whatever screen is still
    open when the kill comes.
Then the program's start runs on it (commit-check start: the commits a kill left finished, SQLite's
journals that hold no commit cleared, the work names of killed opens for output removed), after
which the companies must still read unsaved and nothing of the killed writer may be left over in
the installation: no rollback journal or super-journal (NAME-journal, NAME-mjXXXXXXXXX), no work
file (.NEW) and no commit marker (.CMT) of a company, no work name of a file opened for output
or made where it was missing (NAME.output-tmp, NAME.made-XXXXXXXXXXXXXXXX).  A link text's write-back work name (LINK.TXT.$$$) lies beside the text, which
the start cannot know: the text's next import clears it, so for `link` that import runs next
(hrb280-bench --import) and nothing may be left after it.  Each line counts those found after the
kill, after the start (with the link texts' work names among them) and, for `link`, after the
next import.
Prints one line per round and "FAIL:" lines; exits 1 when a round failed.
"""
import glob
import os
import random
import signal
import subprocess
import sys
import tempfile
import time
import shutil

from kill_commits import leftovers

TEXT_WORK = ".$$$"   # a link text's write-back work name: its text's next import clears it


def arg(name, default):
    return sys.argv[sys.argv.index(name) + 1] if name in sys.argv else default


SLIP_SEED = 300   # the slips the slip bench writes into its company before its screens post

def commit_check(b, *args):
    return [os.path.join(b, "commit-check"), *args]


# command, how long the writer goes on before the kill at the latest (seconds), whether it makes
# the file WRITING once its company is made (the single-line entry's company is made with an
# empty journal: its journal's growth tells instead)
WRITERS = {
    "single": (lambda b, work: [os.path.join(b, "hrb010-bench"), "1000000"], 6.0, False),
    "slip": (lambda b, work: [os.path.join(b, "slip-bench"), "--dir", work, "--slips", str(SLIP_SEED), "--random", "1000000"],
             6.0, True),
    "cash": (lambda b, work: [os.path.join(b, "hrb040-bench"), "--lines", "1000000"], 6.0, True),
    "closing": (lambda b, work: [os.path.join(b, "assets-bench"), "--closing-writer", "1000000"], 3.0, True),
    "link": (lambda b, work: [os.path.join(b, "hrb280-bench"), "--writer", "1000000"], 6.0, True),
    "tax": (lambda b, work: commit_check(b, "write", "tax", "1000000"), 3.0, True),
    "new-year": (lambda b, work: commit_check(b, "write", "new-year", "1000000"), 4.0, True),
    "consolidate": (lambda b, work: commit_check(b, "write", "consolidate", "1000000"), 4.0, True),
    "eras": (lambda b, work: [os.path.join(b, "cattle-bench"), "--era-writer", "1000000"], 3.0, True),
}
# The writers whose commits put files in place by renames: a second program finishes a commit a
# kill cut short before it reads the company.
RENAMING = ("new-year", "consolidate")
SEEDED_YEAR = 20240101   # the year the writers' companies are made in


def cattle_check(datdump, inst):
    """The era update is one unit: every animal's birth-date era letter is the same one."""
    found = glob.glob(os.path.join(inst, "DATA", "D*GKS.DAT"))
    if not found:
        return ["no dairy-cattle file"], 0
    errors = []
    rows = dump_rows(datdump, "DGKS", found[0], errors)
    if rows is None:
        return [f"the dairy-cattle file does not open: {errors[0][:200]}"], 0
    letters, n = {}, 0
    for f in rows:
        if f.get("GKS-BCD", "0") == "0" or f.get("GKS-BIRDATE", "0") == "0":
            continue
        n += 1
        letters[f.get("GKS-BIRNENGOU")] = letters.get(f.get("GKS-BIRNENGOU"), 0) + 1
    return ([] if len(letters) == 1 else [f"the animals' era letters are mixed: {letters}"]), n


def current_company(inst):
    """The current company's number in the control file (characters 4-7), 0 for none."""
    try:
        with open(os.path.join(inst, "DATA", "S0000CMK.DAT"), "rb") as f:
            digits = f.read(7)[3:7]
        return int(digits) if digits.isdigit() else 0
    except OSError:
        return 0


def company_file(inst, number, kind):
    return os.path.join(inst, "DATA", f"D{number:04d}{kind}.DAT")


def journal_of(inst):
    found = company_file(inst, current_company(inst), "MT")
    return found if os.path.exists(found) else None


def dump_rows(datdump, layout, path, errors=None):
    """The records of a keyed file as datdump reads them, each a dict of its fields; None when it
    does not read, datdump's error then added to `errors` when given."""
    out = subprocess.run([datdump, "--layout", layout, "--tsv", path], capture_output=True, text=True)
    if out.returncode != 0:
        if errors is not None:
            errors.append(out.stderr.strip())
        return None
    rows = [dict(x.split("=", 1) for x in line.split("\t") if "=" in x) for line in out.stdout.splitlines()]
    return [r for r in rows if r]


def postings(datdump, mt):
    return dump_rows(datdump, "DMT", mt)


def listed(datdump, inst):
    """The numbers of the companies the registration list holds."""
    rows = dump_rows(datdump, "SLS", os.path.join(inst, "DATA", "S0000LS.DAT")) or []
    return [int(e.get("LS-FLNO", "0")) for e in rows if e.get("LS-DELKB", "0") == "0"]


def changed_companies(datdump, inst, writer, seeded):
    """The companies the writer has changed by now, each of which must read unsaved."""
    if writer == "new-year":
        changed = []
        for n in listed(datdump, inst):
            master = dump_rows(datdump, "DJM", company_file(inst, n, "JM")) or []
            if master and int(master[0].get("JM-KYMD", "0")) > SEEDED_YEAR:
                changed.append(n)
        return changed
    if writer == "consolidate":
        return [n for n in listed(datdump, inst) if n != 1]
    n = current_company(inst)
    if writer == "tax":
        return [n] if dump_rows(datdump, "DTX", company_file(inst, n, "TX")) else []
    mt = journal_of(inst)
    rows = postings(datdump, mt) if mt else None
    return [n] if rows and any(int(r.get("MT-SWNO", "0")) > seeded for r in rows) else []


def unsaved_problems(bin_dir, inst, writer, seeded):
    """Each company the writer changed reads unsaved, master and list entry: the problems, and
    how many companies it had changed."""
    datdump = os.path.join(bin_dir, "datdump")
    changed = changed_companies(datdump, inst, writer, seeded)
    entries = {int(e.get("LS-FLNO", "0")): e
               for e in dump_rows(datdump, "SLS", os.path.join(inst, "DATA", "S0000LS.DAT")) or []}
    problems = []
    for n in changed:
        master = dump_rows(datdump, "DJM", company_file(inst, n, "JM"))
        if not master:
            problems.append(f"the master of company {n} does not read")
        elif master[0].get("JM-HZKB") != "0":
            problems.append(f"the master of company {n} reads saved (JM-HZKB {master[0].get('JM-HZKB')}) with the writer's change")
        entry = entries.get(n)
        if entry is None:
            problems.append(f"company {n} is not listed")
        elif entry.get("LS-HZKB") != "0":
            problems.append(f"the list entry of company {n} reads saved (LS-HZKB {entry.get('LS-HZKB')}) with the writer's change")
    return problems, len(changed)


def second_program(bin_dir, inst):
    """A second program opening every company (a commit a kill cut short finished): its FAIL lines."""
    r = subprocess.run(commit_check(bin_dir, "state", inst), capture_output=True, text=True)
    problems = [f"a second program: {line[6:]}" for line in r.stdout.splitlines() if line.startswith("FAIL: ")]
    if r.returncode not in (0, 1):
        problems.append(f"a second program ended with {r.returncode}: {r.stderr.strip()[:200]}")
    return problems


def program_start(bin_dir, inst, link):
    """The program's start on the installation; the problems it and the leftovers after it show
    (a link text's work name left for its next import when `link`)."""
    r = subprocess.run([os.path.join(bin_dir, "commit-check"), "start", inst], capture_output=True, text=True)
    problems = [f"after the start: {line[6:]}" for line in r.stdout.splitlines() if line.startswith("FAIL: ")]
    if r.returncode not in (0, 1):
        problems.append(f"the start ended with {r.returncode}: {r.stderr.strip()[:200]}")
    left = leftovers(inst)
    kept = [x for x in left if not (link and x.endswith(TEXT_WORK))]
    if kept:
        problems.append(f"left over after the start: {' '.join(kept)}")
    return problems, left


def next_import(bin_dir, inst):
    """The link text's next import and balance update: the problems it and the leftovers after it show."""
    r = subprocess.run([os.path.join(bin_dir, "hrb280-bench"), "--import", inst], capture_output=True, text=True)
    problems = [] if r.returncode == 0 else [f"the next import ended with {r.returncode}: {r.stderr.strip()[:200]}"]
    left = leftovers(inst)
    if left:
        problems.append(f"left over after the next import: {' '.join(left)}")
    return problems, left


def check(bin_dir, inst):
    problems = []
    tc = subprocess.run([os.path.join(bin_dir, "totals-check"), inst], capture_output=True, text=True)
    if tc.returncode != 0:
        problems.append("totals differ from the postings: " + " ".join((tc.stdout + tc.stderr).split())[:300])
    datdump = os.path.join(bin_dir, "datdump")
    for f in sorted(glob.glob(os.path.join(inst, "DATA", "D*.DAT"))):
        with open(f, "rb") as h:
            if h.read(16) != b"SQLite format 3\0":
                continue
        r = subprocess.run([datdump, f], capture_output=True, text=True)
        if r.returncode != 0:
            problems.append(f"{os.path.basename(f)} does not open: {r.stderr.strip()[:200]}")
    mt = journal_of(inst)
    rows = postings(datdump, mt) if mt else None
    n = 0
    if rows is not None:
        n = len(rows)
        sides, sums = {}, {}
        for r in rows:
            key = (r.get("MT-SWNO"), r.get("MT-LNNO"), r.get("MT-LNSUB"))
            sides.setdefault(key, set()).add(r.get("MT-KIND"))
            s = sums.setdefault(r.get("MT-SWNO"), [0, 0])
            s[r.get("MT-KIND") == "1"] += int(r.get("MT-AMOUNT", "0"))
        # Every writer keeps both postings of a pair under one key, the closing journal's compound
        # slip too: a posting alone under its key is one the recovery would delete.
        lone = [k for k, v in sides.items() if len(v) != 2]
        if lone:
            problems.append(f"{len(lone)} postings without their partner, e.g. slip {lone[0]}")
        unbalanced = [k for k, v in sums.items() if v[0] != v[1]]
        if unbalanced:
            problems.append(f"{len(unbalanced)} slips whose debits and credits differ, e.g. slip {unbalanced[0]}")
    return problems, n


def main():
    if len(sys.argv) < 2 or sys.argv[1] in ("-h", "--help"):
        print(__doc__.strip())
        sys.exit(0 if len(sys.argv) >= 2 else 2)
    bin_dir = os.path.abspath(sys.argv[1])
    rounds = int(arg("--rounds", "5"))
    seed = int(arg("--seed", str(random.randrange(1 << 30))))
    writers = arg("--writers", ",".join(WRITERS)).split(",")
    rnd = random.Random(seed)
    print(f"seed {seed}", flush=True)
    failed = left_over = 0
    for w in writers:
        command, latest, signals = WRITERS[w]
        for round_no in range(1, rounds + 1):
            work = tempfile.mkdtemp(prefix=f"kill-{w}-")
            env = dict(os.environ, TMPDIR=work)
            # A session of its own: a writer that measures in a child process is killed with it.
            p = subprocess.Popen(command(bin_dir, work), env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                 start_new_session=True)
            # Posting has begun once the journal exists and has grown past its first pages.
            start = time.time()
            inst = None
            while time.time() - start < 600 and p.poll() is None:
                cands = [d for d in glob.glob(os.path.join(work, "*")) if os.path.isdir(os.path.join(d, "DATA"))]
                inst = cands[0] if cands else None
                if os.path.exists(os.path.join(work, "WRITING")):
                    break
                mt = journal_of(inst) if inst and not signals else None
                if mt and os.path.getsize(mt) > 64 * 1024:
                    break
                time.sleep(0.05)
            time.sleep(rnd.uniform(0.3, latest))
            try:
                os.killpg(p.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            p.wait()
            if inst is None:
                print(f"FAIL: {w} round {round_no}: no company was made", flush=True)
                failed += 1
                continue
            after_kill = leftovers(inst)
            problems = second_program(bin_dir, inst) if w in RENAMING else []
            if w == "eras":
                found, n = cattle_check(os.path.join(bin_dir, "datdump"), inst)
                what = f"{n} animals"
            else:
                found, n = check(bin_dir, inst)
                what = f"{n} postings in the current company's journal"
            problems += found
            seeded = SLIP_SEED if w == "slip" else 0
            if w != "eras":
                marks, changed = unsaved_problems(bin_dir, inst, w, seeded)
                problems += marks
                what += f", {changed} compan{'y' if changed == 1 else 'ies'} changed by the writer" if changed else ""
            started, after_start = program_start(bin_dir, inst, w == "link")
            problems += started
            if w != "eras":
                problems += [f"after the start: {p}" for p in unsaved_problems(bin_dir, inst, w, seeded)[0]]
            texts = sum(x.endswith(TEXT_WORK) for x in after_start)
            counted = f"{len(after_start)} after the start"
            if texts:
                counted += f" ({texts} link text's work name{'s' if texts > 1 else ''})"
            unexpected = len(after_start) - (texts if w == "link" else 0)
            if w == "link":
                imported, after = next_import(bin_dir, inst)
                problems += imported
                counted += f", {len(after)} after the next import"
                unexpected += len(after)
            left_over += unexpected > 0
            state = "ok" if not problems else "FAIL: " + "; ".join(problems)
            print(f"{w} round {round_no}: killed with {what}, left over {len(after_kill)} after the kill, "
                  f"{counted}: {state}", flush=True)
            failed += bool(problems)
            shutil.rmtree(work, ignore_errors=True)
    print(f"{failed} of {len(writers) * rounds} rounds failed; {left_over} left something over after the start", flush=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
