#!/usr/bin/env python3
"""One record damaged at a time in every file the recovery reads, in each of three ways, then the
recovery, a second run of it and a start: nothing whole may be lost, no run may end with a
success box over a result that is not whole, and the books must equal the journal.  Run by hand:

usage: damage_records.py BIN_DIR [--files DJM,DKM,DMT,DTK,DTM,DFS,DKT,DKS,SLS,CMK] [--ways cut,garble,rekey]
                         [--runs pf6,pf4,pf3,start] [--per-file N] [--seed S] [--jobs J] [--verbose]

The company is commit-check make DIR recovery (tools/crash/e2e_commits.cpp): 600 postings, sticky
notes, a fixed-asset table with an asset on each of its codes, opening balances; company 2 listed
beside it.  For each file
(the company's keyed files the recovery rebuilds, the registration list its run rewrites, the
control file it reads), N of its records (the account master's 現金 100000 always among them) are
damaged one at a time, on a fresh copy, in each way, as a disk damages a record while the file's
own key still names it (every stored copy alike, the copies the journal's keys keep too):
  - cut: the stored record cut short (to a random length; the control file to 100 bytes);
  - garble: two of its bytes outside its prime key changed (one in a field the recovery decides
    by: a code, a date, an amount, a closing date, an opening balance, when the record has one);
  - rekey: a byte of its prime key changed in the record, so that it says another key than the
    file's (not for the control file, which has no key).
Then, each a winnr-drive run of the program: the first run (pf6 the data menu's ⑧ 残高再集計 and
its 復旧/集計 [F6], pf4 its 復旧 [F4], pf3 its 集計 [F3], start the start's own recovery after an
abnormal end: the control file's running mark set), a second ⑧ F6, and a start.  Every box is
answered with its default.  Judged after each:
  - nothing whole lost: every record of every company file and system file but the damaged one
    as it was (commit-check records), the postings and fixed assets above all;
  - no success box (正常終了) over a result that is not whole: after a run that said it, every
    record of before is there, the damaged one back too, and commit-check state reports nothing;
  - the books equal the journal and the opening balances balance (commit-check state) after a run
    that aggregated, unless a record the books need is still not back (an account set aside, the
    company master's record kept as it was, the list entry, the control file), or the run refused
    to aggregate and said why (an opening balance garbled into another figure, which no program can
    tell from a typed one, leaves the opening balances apart);
  - the last start does not run the recovery by itself again (a start that cannot mend a file
    tells once), and no box sends the user to ⑧ for a file ⑧ does not rebuild or for a record
    it has said it cannot restore.
Prints a line for each case that is wrong, then the counts; exits 1 when any is wrong.
"""
import concurrent.futures
import os
import random
import re
import shutil
import sqlite3
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kill_commits import state  # noqa: E402

TIMEOUT = 180

# The files, by id: the file's name, where its prime key lies in the record (offset, length), and
# the fields the recovery decides by (offset, length).
FILES = {
    "DJM": ("D0001JM.DAT", (0, 1), [(245, 8), (253, 160)]),
    "DKM": ("D0001KM.DAT", (0, 6), [(77, 12)]),
    "DMT": ("D0001MT.DAT", (14, 9), [(0, 6), (6, 8), (26, 6), (32, 6)]),
    "DTK": ("D0001TK.DAT", (0, 6), []),
    "DTM": ("D0001TM.DAT", (0, 3), []),
    "DFS": ("D0001FS.DAT", (0, 5), []),
    "DKT": ("D0001KT.DAT", (0, 3), []),
    "DKS": ("D0001KS.DAT", (0, 7), []),
    "SLS": ("S0000LS.DAT", (1, 4), [(5, 6), (31, 16)]),
    "CMK": ("S0000CMK.DAT", None, [(3, 4)]),
}
# The company files the recovery rebuilds: advice to run it is right only for them.
REBUILT = ("DJM", "DKM", "DMT", "DTK", "DTM", "DFS", "DKT", "DKS")
# The files whose records each first run answers for when it says it ended normally.
RUN_FILES = {
    "pf6": REBUILT + ("SLS",),
    "start": REBUILT + ("SLS",),
    "pf4": REBUILT,
    "pf3": ("DJM", "DKM", "DMT", "SLS"),
}

SCRIPT_START = "start\nwait 5000\nwait 300\n"
SCRIPTS = {
    "pf6": SCRIPT_START + "key F4\nclick IMBTN8\nclick PF6\nwait 300\nquit\n",
    "pf4": SCRIPT_START + "key F4\nclick IMBTN8\nclick PF4\nwait 300\nquit\n",
    "pf3": SCRIPT_START + "key F4\nclick IMBTN8\nclick PF3\nwait 300\nquit\n",
    "start": SCRIPT_START + "quit\n",
    "again": SCRIPT_START + "quit\n",
}
BOX = re.compile(r'^box "(?:[^"\\]|\\.)*" "((?:[^"\\]|\\.)*)"')


def arg(name, default):
    return sys.argv[sys.argv.index(name) + 1] if name in sys.argv else default


class Tools:
    def __init__(self, bin_dir):
        self.drive = os.path.join(bin_dir, "winnr-drive")
        self.check = os.path.join(bin_dir, "commit-check")

    def run_program(self, inst, script):
        """A winnr-drive run: (exit status, the boxes, whether the recovery screen opened)."""
        try:
            r = subprocess.run([self.drive, "--dir", inst, "-"], input=SCRIPTS[script], capture_output=True, text=True,
                               timeout=TIMEOUT, errors="replace", env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
        except subprocess.TimeoutExpired:
            return -1, ["(no end within %d s)" % TIMEOUT], False
        boxes = [m.group(1).replace("\\n", "\r") for m in map(BOX.match, r.stdout.splitlines()) if m]
        return r.returncode, boxes, any(l.startswith("open HRB290") for l in r.stdout.splitlines())

    def lines(self, verb, inst):
        """What commit-check VERB prints of the installation: its objects and its FAIL lines."""
        return state(self.check, verb, inst)


# ---------------------------------------------------------------- the damage

def keyed(inst, name):
    return sqlite3.connect(os.path.join(inst, "DATA", name), isolation_level=None)


def record_keys(inst, fid):
    name, key, _ = FILES[fid]
    if key is None:
        return [b"#1"]
    with keyed(inst, name) as db:
        return [bytes(r[0]) for r in db.execute("SELECT k0 FROM hrb_rec ORDER BY k0")]


def chosen(inst, fid, per_file, rng):
    keys = record_keys(inst, fid)
    if fid == "DKM" and b"100000" in keys:
        first = [b"100000"]
    elif fid == "SLS" and b"0001" in keys:
        first = [b"0001"]
    else:
        first = []
    rest = [k for k in keys if k not in first]
    rng.shuffle(rest)
    return (first + sorted(rest[: max(0, per_file - len(first))]))[:per_file]


def damaged_bytes(fid, d, way, rng):
    _, key, fields = FILES[fid]
    d = bytearray(d)
    if way == "cut":
        return bytes(d[: rng.randrange(1, len(d))]) if key else bytes(d[:100])
    if way == "rekey":
        at = key[0] + rng.randrange(key[1])
        d[at] = ord("0") + (d[at] - ord("0") + 1 + rng.randrange(8)) % 10 if chr(d[at]).isdigit() else ord("9")
        return bytes(d)
    outside = [i for i in range(len(d)) if not key or not key[0] <= i < key[0] + key[1]]
    spots = [rng.choice(outside)]
    if fields:
        off, length = rng.choice(fields)
        spots.append(off + rng.randrange(length))
    else:
        spots.append(rng.choice(outside))
    for at in spots:
        d[at] = (d[at] + 1 + rng.randrange(254)) % 256
    return bytes(d)


def damage(inst, fid, k0, way, rng):
    """The record damaged; the key its bytes say now, as commit-check records names it (a
    re-keyed record shadows the record of that key there)."""
    name, key, _ = FILES[fid]
    if key is None:
        path = os.path.join(inst, "DATA", name)
        with open(path, "rb") as f:
            d = f.read()
        with open(path, "wb") as f:
            f.write(damaged_bytes(fid, d[:256], way, rng) + (d[256:] if way != "cut" else b""))
        return None
    with keyed(inst, name) as db:
        (before,) = db.execute("SELECT d FROM hrb_rec WHERE k0 = ?", (k0,)).fetchone()
        after = damaged_bytes(fid, before, way, rng)
        db.execute("BEGIN")
        db.execute("UPDATE hrb_rec SET d = ? WHERE k0 = ?", (after, k0))
        for (table,) in db.execute("SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'hrb_key%'").fetchall():
            if any(c[1] == "d" for c in db.execute(f"PRAGMA table_info({table})")):
                db.execute(f"UPDATE {table} SET d = ? WHERE d = ?", (after, before))
        db.execute("COMMIT")
    said = after[key[0]: key[0] + key[1]]
    return record_name(fid, said) if len(said) == key[1] and said != k0 else None


def set_running_mark(inst):
    path = os.path.join(inst, "DATA", "S0000CMK.DAT")
    with open(path, "r+b") as f:
        b = bytearray(f.read())
        if len(b) > 131:
            b[131] = ord("1")
            f.seek(0)
            f.write(b)


# ---------------------------------------------------------------- the judging

def record_name(fid, k0):
    """How commit-check records names the damaged record."""
    if fid == "CMK":
        return "system S0000CMK.DAT #1"
    if fid == "SLS":
        return "system S0000LS.DAT " + k0.hex()
    return f"company 1 {fid} " + k0.hex()


def lost_or_changed(before, after, damaged, unread=()):
    """The records of before that are not in after as they were; none of a file that does not
    read (`unread`: prefixes of the keys), which the reading of records stops at."""
    out = []
    for key, value in before.items():
        if key == damaged or any(key.startswith(u) for u in unread):
            continue
        if key not in after:
            out.append(f"{key} lost")
        elif after[key] != value:
            out.append(f"{key} changed")
    return out


def told_fails(fid, back, fails, rebuilt):
    """The FAIL lines of commit-check state that the damage explains: while its record is not
    back, those of the file it is in or of what needs it; before any run rebuilt the files, a
    file that does not read."""
    allowed = [f for f in fails if not rebuilt and "does not open or read" in f]
    if back:
        return allowed
    if fid in ("CMK", "DJM", "SLS"):
        return fails
    if fid == "DKM":
        return allowed + [f for f in fails if "books disagree (finding 2" in f or "opening balances do not balance" in f]
    return allowed


def fail_file(fail):
    """The file a FAIL line of commit-check state is about (its id), or None."""
    m = re.search(r"([DS])\d{4}(\w+)\.DAT", fail)
    if m:
        return m.group(1) + m.group(2)
    if "list entry" in fail or "listed" in fail:
        return "SLS"
    return None


def unread_files(fails, fid, back):
    """The prefixes of commit-check records' keys whose records cannot be judged: a file that
    does not read (a company's, a system file), and every company file while the list that names
    the companies is damaged."""
    out = []
    for f in fails:
        m = re.match(r"company (\d+): .*D\d{4}(\w+)\.DAT does not", f)
        if m:
            out.append(f"company {int(m.group(1))} D{m.group(2)} ")
        m = re.match(r"the system file (\S+) does not open or read", f)
        if m:
            out.append(f"system {m.group(1)} ")
    if fid == "SLS" and not back:
        out.append("company ")
    if fid == "CMK":
        out.append("")
    return out


def one_case(tools, base, fid, k0, way, first, seed, verbose):
    """The problems of one case (an empty list when it is right) and what it told."""
    rng = random.Random(f"{seed}:{fid}:{k0.hex()}:{way}:{first}")
    work = tempfile.mkdtemp(prefix="damage-")
    problems, told = [], []
    try:
        inst = os.path.join(work, "inst")
        shutil.copytree(base, inst, symlinks=True)
        before, _ = tools.lines("records", inst)
        shadowed = damage(inst, fid, k0, way, rng)
        damaged = record_name(fid, k0)
        rebuilt = False
        ended = True   # the run before ended as the program ends (a script that stopped did not)
        for step, script in enumerate([first, "pf6", "again"]):
            if script == "start":
                set_running_mark(inst)
            status, boxes, recovered = tools.run_program(inst, script)
            rebuilt = rebuilt or (recovered and script != "pf3")
            told += boxes
            records, record_fails = tools.lines("records", inst)
            state, fails = tools.lines("state", inst)
            back = damaged in records and fid != "CMK"
            unread = unread_files(record_fails, fid, back)
            gone = [g for g in lost_or_changed(before, records, damaged, unread) if not shadowed or not g.startswith(shadowed + " ")]
            # What a run answers for: the aggregate-only run for the files it aggregates, the
            # recover-only run for the company files it rebuilds, not for the books.
            answers = RUN_FILES[script] if step == 0 else RUN_FILES["pf6"]
            covers = fid in answers
            books = [f for f in fails if "books disagree" in f or "opening balances" in f]
            # A run that refused to aggregate, telling why, left the totals as they were; an
            # opening balance garbled into another figure is a figure no program can tell wrong.
            told_openings = any("期首残高" in b for b in told) or (fid == "DKM" and way == "garble")
            refused = any("集計を行いません" in b for b in told)
            judged = [f for f in fails if (f not in books or script != "pf4") and fail_file(f) in answers + (None,)
                      and not ("opening balances do not balance" in f and told_openings)]
            whole = (back or not covers) and not judged and not gone
            for p in gone:
                problems.append(f"after {script}: {p}")
            # The control file is no file of the recovery's: its runs may end as they end.
            if any("正常終了" in b for b in boxes) and not whole and fid != "CMK":
                problems.append(f"after {script}: a success box over a result not whole"
                                f" ({'the damaged record not back' if not back and covers else '; '.join(judged + gone)[:200]})")
            # The books after a run that aggregated; opening balances apart that a run told.
            for f in fails:
                explained = f in told_fails(fid, back, fails, rebuilt) or (f in books and (script == "pf4" or not rebuilt or refused)) or \
                    ("opening balances do not balance" in f and told_openings)
                if not explained:
                    problems.append(f"after {script}: {f}")
            for b in boxes:
                if "残高再集計」で復旧" in b and fid not in REBUILT:
                    problems.append(f"after {script}: the recovery advised for {fid}: {b[:80]}")
            if script == "again":
                if recovered and ended:
                    problems.append("the start after the runs recovered by itself again")
                if any("残高再集計」で復旧" in b for b in boxes) and fid == "DJM" and not back:
                    problems.append("the start after the runs still advises the recovery for the company master")
            if status < 0:
                problems.append(f"after {script}: {boxes[-1]}")
            ended = status == 0
        if problems and not any("lost" in p or "changed" in p for p in problems) and not told:
            problems.append("nothing was told")
    finally:
        if not verbose:
            shutil.rmtree(work, ignore_errors=True)
    return problems, told


def main():
    if len(sys.argv) < 2 or sys.argv[1].startswith("--"):
        print(__doc__.split("\n\n")[1], file=sys.stderr)
        return 2
    tools = Tools(sys.argv[1])
    fids = arg("--files", ",".join(FILES)).split(",")
    ways = arg("--ways", "cut,garble,rekey").split(",")
    runs = arg("--runs", "pf6,pf4,pf3,start").split(",")
    per_file = int(arg("--per-file", "3"))
    seed = arg("--seed", "133")
    jobs = int(arg("--jobs", "4"))
    verbose = "--verbose" in sys.argv
    with tempfile.TemporaryDirectory(prefix="damage-base-") as tmp:
        base = os.path.join(tmp, "base")
        made = subprocess.run([tools.check, "make", base, "recovery"], capture_output=True, text=True)
        if made.returncode != 0:
            print(f"FAIL: the company is not made: {made.stderr.strip()[:300]}")
            return 1
        _, fails = tools.lines("state", base)
        if fails:
            print("FAIL: before any damage: " + "; ".join(fails))
            return 1
        rng = random.Random(seed)
        cases = []
        for fid in fids:
            for k0 in chosen(base, fid, per_file, rng):
                for way in ways:
                    if way == "rekey" and FILES[fid][1] is None:
                        continue
                    for first in runs:
                        cases.append((fid, k0, way, first))
        wrong = 0
        told = {}
        with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
            futures = {pool.submit(one_case, tools, base, *c, seed, verbose): c for c in cases}
            for fut in concurrent.futures.as_completed(futures):
                fid, k0, way, first = futures[fut]
                problems, boxes = fut.result()
                for b in boxes:
                    told[b.split("\r")[0]] = told.get(b.split("\r")[0], 0) + 1
                if problems:
                    wrong += 1
                    print(f"FAIL: {fid} {k0.decode(errors='replace')} {way} {first}: " + "; ".join(problems[:4]), flush=True)
        if verbose:
            for text, n in sorted(told.items(), key=lambda t: -t[1]):
                print(f"{n:5d}  {text}")
        print(f"{len(cases)} cases, {wrong} wrong")
        return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
