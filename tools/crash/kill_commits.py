#!/usr/bin/env python3
"""The batch writers killed at each step of their commits; after each kill, before any start and
from a second process, and again after a start, the installation must be wholly as before or
wholly as after the run.  Run by hand:

usage: kill_commits.py BIN_DIR [--writers new-year,register-new,register-over,save,consolidate,entry]

Each writer (commit-check's: the year update with the closing year kept, the registration of a
saved company as a new company and over the company it came from, the save over an earlier set,
the consolidation into a new company; and the first single-line entry after a save, posted by
hrb010-bench --into, killed as SQLite deletes its unit's super-journal: the moment its commit
happens in the journal, the account master, the company master and the list) runs on a copy of an
installation made once.  An
uninterrupted run gives the state after it; then for each kill point of the writer (HRB_KILL_AT,
runtime/files/kill_point.h) and k = 1, 2, ... a run on a fresh copy is killed at the point's k-th
step, until a run passes the last step and ends by itself.  After each kill `commit-check state`
(another program opening the companies: what a killed commit left is finished by that open) and
then `commit-check start` (the program's start) must each show:
  - every listed company, the current company and the save location's set each either as before
    the run or as after it (never a company with part of its files from each);
  - every file of every listed company opening and read to its end, its totals equal to its
    journal and its slips balanced, the current company listed;
  - the save location holding a whole set (the new one staged, the earlier one aside, or the set
    in place) and a reader of it taking a whole set.
After the start nothing of the killed commit may be left over in the installation: no SQLite
rollback journal or super-journal (NAME-journal, NAME-mjXXXXXXXXX), no work file (.NEW) and no
commit marker (.CMT) of a company, no work name of a file opened for output or made where it was
missing (NAME.output-tmp, NAME.made-XXXXXXXXXXXXXXXX, NAME.$$$); each line counts those found
before the start and after it.
Prints one line a kill and "FAIL:" lines; exits 1 when one was half done or left something over.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile


def arg(name, default):
    return sys.argv[sys.argv.index(name) + 1] if name in sys.argv else default


# The kill points each writer reaches, in the order it reaches them.
POINTS = {
    "new-year": ["year.step:commit", "company.commit"],
    "register-new": ["register.commit", "company.commit"],
    "register-over": ["register.commit", "company.commit"],
    "save": ["save.probe", "set.put", "save.stamp"],
    "consolidate": ["merge.commit", "company.commit"],
    "entry": ["commit.super"],
}


def run_command(bin_dir, tool, inst, writer):
    """The writer's run on the installation: commit-check's, or one entry typed into HRB010."""
    if writer == "entry":
        return [os.path.join(bin_dir, "hrb010-bench"), "--into", inst, "1"]
    return [tool, "run", inst, writer]


def make_installation(tool, base, writer):
    """The installation of a writer's runs made at `base` (commit-check make): what another program
    reads of it then, or None when it could not be made (the FAIL line printed)."""
    made = subprocess.run([tool, "make", base, writer], capture_output=True, text=True)
    if made.returncode != 0:
        print(f"FAIL: {writer}: the installation is not made: {made.stderr.strip()[:300]}", flush=True)
        return None
    before, fails = state(tool, "state", base)
    if fails:
        print(f"FAIL: {writer}: before the run: {'; '.join(fails)}", flush=True)
    return before


def state(tool, verb, inst):
    r = subprocess.run([tool, verb, inst], capture_output=True, text=True)
    objects, fails = {}, []
    for line in r.stdout.splitlines():
        if line.startswith("FAIL: "):
            fails.append(line[6:])
        elif line.strip():
            key, _, value = line.rpartition(" ")
            objects[key] = value
    if r.returncode not in (0, 1):
        fails.append(f"{verb} ended with {r.returncode}: {r.stderr.strip()[:300]}")
    return objects, fails


SUPER_JOURNAL = re.compile(r"-mj[0-9A-Fa-f]{9}$")


# The work names a file opened for output is written under before its rename: a keyed or flat
# file's (NAME.output-tmp) and a link text's write-back's (NAME.$$$); and a keyed file's made where
# it was missing, a name of each making's own (NAME.made-XXXXXXXXXXXXXXXX).
WORK_NAMES = (".output-tmp", ".$$$")
MADE_WORK = re.compile(r"\.made-[0-9A-Fa-f]{16}$")


def leftovers(inst):
    """What a killed commit or writer may leave: SQLite's journals anywhere, a company's work files
    and markers, the work names of opens for output."""
    found = []
    for folder, _, names in os.walk(inst):
        for n in names:
            company_file = n[:1] in "Dd" and n.upper().endswith((".NEW", ".CMT"))
            if (n.endswith("-journal") or SUPER_JOURNAL.search(n) or company_file or n.endswith(WORK_NAMES)
                    or MADE_WORK.search(n)):
                found.append(os.path.relpath(os.path.join(folder, n), inst))
    return sorted(found)


def compare(objects, before, after):
    """The objects neither as before nor as after the run."""
    half = []
    for key in sorted(set(objects) | set(before) | set(after)):
        now = objects.get(key)
        if now != before.get(key) and now != after.get(key):
            half.append(f"{key} is {now}, before {before.get(key)}, after {after.get(key)}")
    return half


def main():
    if len(sys.argv) < 2 or sys.argv[1] in ("-h", "--help"):
        print(__doc__.strip())
        sys.exit(0 if len(sys.argv) >= 2 else 2)
    bin_dir = os.path.abspath(sys.argv[1])
    tool = os.path.join(bin_dir, "commit-check")
    writers = arg("--writers", ",".join(POINTS)).split(",")
    work = tempfile.mkdtemp(prefix="kill-commits-")
    half_done = kills = left_over = 0
    try:
        for w in writers:
            base = os.path.join(work, w)
            before = make_installation(tool, base, w)
            if before is None:
                half_done += 1
                continue
            whole = os.path.join(work, w + "-after")
            shutil.copytree(base, whole, symlinks=True)
            ran = subprocess.run(run_command(bin_dir, tool, whole, w), capture_output=True, text=True)
            after, fails = state(tool, "state", whole)
            if ran.returncode != 0 or fails:
                print(f"FAIL: {w}: the uninterrupted run: {ran.stderr.strip()[:300]} {'; '.join(fails)}", flush=True)
                half_done += 1
                continue
            shutil.rmtree(whole)
            for point in POINTS[w]:
                k = 1
                while True:
                    inst = os.path.join(work, f"{w}-{k}")
                    shutil.copytree(base, inst, symlinks=True)
                    env = dict(os.environ, HRB_KILL_AT=f"{point}#{k}")
                    r = subprocess.run(run_command(bin_dir, tool, inst, w), env=env, capture_output=True, text=True)
                    if r.returncode == 0:   # past the point's last step
                        shutil.rmtree(inst)
                        break
                    problems = []
                    if r.returncode != 9:
                        problems.append(f"the run ended with {r.returncode}: {r.stderr.strip()[:200]}")
                    seen, left = [], []
                    for verb in ("state", "start"):
                        left.append(leftovers(inst))
                        objects, fails = state(tool, verb, inst)
                        problems += [f"{verb}: {f}" for f in fails]
                        problems += [f"{verb}: {h}" for h in compare(objects, before, after)]
                        # Each object by itself: as before, as after (the save's set and its
                        # stamps are two commits, each whole).
                        seen.append(" ".join(f"{key.replace(' ', '')}={'after' if objects.get(key) == after.get(key) else 'before'}"
                                             for key in sorted(set(before) | set(after)) if before.get(key) != after.get(key)))
                    left.append(leftovers(inst))
                    if left[2]:
                        left_over += 1
                        problems.append(f"left over after the start: {' '.join(left[2])}")
                    kills += 1
                    line = (f"{w} {point}#{k}: before the start {seen[0]}; after it {seen[1]}; "
                            f"left over {len(left[0])} after the kill, {len(left[2])} after the start")
                    if problems:
                        half_done += 1
                        print(f"FAIL: {line}: {'; '.join(problems)}", flush=True)
                    else:
                        print(line, flush=True)
                    shutil.rmtree(inst)
                    k += 1
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print(f"{half_done} of {kills} kills left something half done or left over; "
          f"{left_over} left something over after the start", flush=True)
    return 1 if half_done else 0


if __name__ == "__main__":
    sys.exit(main())
