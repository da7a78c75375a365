#!/usr/bin/env python3
"""The first single-line entry after a save killed as its commit happens, then the program started
by a user who may not roll some of its journals back, then started again once they may.  Run by
hand:

usage: kept_journals.py BIN_DIR [--cases read-only,unreadable,another-users,immutable]

The company of `commit-check make DIR entry` (300 slips, saved into E:, reading saved) gets one
entry through HRB010 (hrb010-bench --into) killed as SQLite deletes its unit's super-journal
(HRB_KILL_AT=commit.super): the journal, the account master, the company master and the list each
keep a hot journal, and the running mark stays set as a killed program leaves it.  Then the
journal's and the account master's journals are made such that the user who starts cannot roll
them back:
  read-only      mode 0444, the program started as the user nobody (setpriv);
  unreadable     mode 000, started as nobody;
  another-users  root's, mode 0644, in a folder of nobody's, started as nobody;
  immutable      chattr +i, started as root, whose capabilities pass over file modes but not this.
Run as another user than root, the first two cases start as that user and the others are passed
over.  The starts run the program from an installation of BIN_DIR's program files in the work
folder (mkinstall), which nobody reaches wherever the build stands (a checkout in root's home or in
a folder of mode 0700 is closed to nobody).  The work folder is made in the temporary folder, or,
when nobody cannot enter that (a TMPDIR of mode 0700, or one inside it), in the nearest folder
above it that nobody reaches; the run stops at once when there is none.  The program's start (winnr-drive: start, answering
every box OK) must then:
  - roll the company master and the list back and tell the two journals it keeps;
  - run the recovery by itself and have it stop before touching a file ("…戻せないため、
    復旧・集計を行いません。"), never "復旧・集計処理を正常終了しました";
  - leave both files and both journals byte for byte, and the running mark set.
With the journals mended (the mode 0644, nobody's, the attribute taken off) a second start must
roll them back and end the recovery with "復旧・集計処理を正常終了しました"; afterwards the company
is wholly as before the entry (`commit-check state`: its list entry and every record of every
file, the set in E:, no file failing), its journal holds the postings it held before the entry,
none lost and none doubled, nothing of the commit is left over (no journal, no super-journal), and
the running mark is 0.  Prints one line a case and "FAIL:" lines; exits 1 when a case failed.
"""
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile

from kill_commits import leftovers, state

NOBODY = 65534
NOTICE = "前回、正常に終了していません。自動的にファイルテストと復旧を行います。"
KEPT = "前回、更新の途中で終了したファイルを更新前に戻せませんでした。"
STOPPED = "前回、更新の途中で終了したファイルを更新前に戻せないため、復旧・集計を行いません。"
DONE = "復旧・集計処理を正常終了しました"
START = "".join("answer OK\n" for _ in range(8)) + "start\nwait 6000\nwait 300\nquit\n"
CASES = ["read-only", "unreadable", "another-users", "immutable"]


def arg(name, default):
    return sys.argv[sys.argv.index(name) + 1] if name in sys.argv else default


def digest(paths):
    h = hashlib.sha256()
    for p in paths:
        with open(p, "rb") as f:
            h.update(f.read())
    return h.hexdigest()


def running_mark(inst):
    with open(os.path.join(inst, "DATA", "S0000CMK.DAT"), "rb") as f:
        return f.read(256)[131:132].decode("ascii", "replace")


def set_running_mark(inst):
    """The mark a killed program leaves: "1", as its start wrote it."""
    p = os.path.join(inst, "DATA", "S0000CMK.DAT")
    with open(p, "r+b") as f:
        f.seek(131)
        f.write(b"1")


def chown_tree(top, uid):
    for folder, dirs, names in os.walk(top):
        os.chown(folder, uid, uid)
        for n in names:
            os.chown(os.path.join(folder, n), uid, uid, follow_symlinks=False)


def start(program_dir, inst, as_nobody):
    """The program's start from the installation `program_dir`, the boxes answered OK; its transcript."""
    command = [os.path.join(program_dir, "winnr-drive"), "--dir", inst, "-"]
    if as_nobody:
        command = ["setpriv", f"--reuid={NOBODY}", f"--regid={NOBODY}", "--clear-groups"] + command
    r = subprocess.run(command, input=START, capture_output=True, text=True,
                       env=dict(os.environ, TMPDIR=os.path.dirname(inst)))
    return r.stdout + r.stderr


def postings(bin_dir, inst):
    mt = os.path.join(inst, "DATA", "D0001MT.DAT")
    r = subprocess.run([os.path.join(bin_dir, "datdump"), "--layout", "DMT", "--tsv", mt], capture_output=True, text=True)
    return sorted(r.stdout.splitlines()) if r.returncode == 0 else None


def reached_by_nobody(path):
    """Whether the user nobody reaches `path`: it and every folder above it searchable to them."""
    probe = ["setpriv", f"--reuid={NOBODY}", f"--regid={NOBODY}", "--clear-groups", "test", "-x", path]
    return subprocess.run(probe, capture_output=True).returncode == 0


def work_folder(root):
    """A new work folder, reached by the user nobody when run as root; None when none can be made so."""
    base = os.path.realpath(tempfile.gettempdir())
    if root:
        while not reached_by_nobody(base):
            if base == os.path.dirname(base):
                return None
            base = os.path.dirname(base)
    work = tempfile.mkdtemp(prefix="kept-journals-", dir=base)
    os.chmod(work, 0o755)   # the user who starts reaches the installations
    if root and not reached_by_nobody(work):
        os.rmdir(work)
        return None
    return work


def one_case(bin_dir, program_dir, work, base, case, root):
    inst = os.path.join(work, case)
    shutil.copytree(base, inst, symlinks=True)
    before, fails = state(os.path.join(bin_dir, "commit-check"), "state", inst)
    journal_before = postings(bin_dir, inst)
    problems = [f"before the entry: {f}" for f in fails]
    env = dict(os.environ, HRB_KILL_AT="commit.super")
    r = subprocess.run([os.path.join(bin_dir, "hrb010-bench"), "--into", inst, "1"], env=env, capture_output=True, text=True)
    if r.returncode != 9:
        return [f"the entry was not killed at its commit (ended with {r.returncode}: {r.stderr.strip()[:200]})"], 0
    set_running_mark(inst)
    data = os.path.join(inst, "DATA")
    held = [os.path.join(data, n) for n in ("D0001MT.DAT-journal", "D0001KM.DAT-journal")]
    others = [os.path.join(data, n) for n in ("D0001JM.DAT-journal", "S0000LS.DAT-journal")]
    if not all(os.path.exists(p) for p in held + others):
        return [f"the kill left no hot journal of each file: {' '.join(leftovers(inst))}"], 0
    kept = held + [p[:-len("-journal")] for p in held]
    kept_digest = digest(kept)

    as_nobody = root and case != "immutable"
    if as_nobody:
        chown_tree(work, NOBODY)
    if case == "read-only":
        for p in held:
            os.chmod(p, 0o444)
    elif case == "unreadable":
        for p in held:
            os.chmod(p, 0o000)
    elif case == "another-users":
        for p in held:
            os.chown(p, 0, 0)
    elif case == "immutable":
        subprocess.run(["chattr", "+i"] + held, check=True)

    first = start(program_dir, inst, as_nobody)
    for want in (KEPT, NOTICE, STOPPED):
        if want not in first:
            problems.append(f"the first start did not say {want!r}")
    if DONE in first:
        problems.append(f"the first start's recovery said {DONE!r}")
    if case == "immutable":
        subprocess.run(["chattr", "-i"] + held, check=True)
    for p in held:
        if os.path.exists(p):
            os.chmod(p, 0o644)
            if as_nobody:
                os.chown(p, NOBODY, NOBODY)
    if not all(os.path.exists(p) for p in held) or digest(kept) != kept_digest:
        problems.append("the first start changed the journal or the account master, or removed their journals")
    if any(os.path.exists(p) for p in others):
        problems.append("the first start did not roll the company master and the list back")
    if running_mark(inst) != "1":
        problems.append(f"the running mark after the first start is {running_mark(inst)!r}, not '1'")

    second = start(program_dir, inst, as_nobody)
    if DONE not in second:
        problems.append(f"the second start's recovery did not say {DONE!r}")
    left = leftovers(inst)
    if left:
        problems.append(f"left over after the second start: {' '.join(left)}")
    if running_mark(inst) != "0":
        problems.append(f"the running mark after the second start is {running_mark(inst)!r}, not '0'")
    now, fails = state(os.path.join(bin_dir, "commit-check"), "state", inst)
    problems += [f"after the second start: {f}" for f in fails]
    for key in sorted(set(before) | set(now)):
        if now.get(key) != before.get(key):
            problems.append(f"{key} is {now.get(key)}, before the entry {before.get(key)}")
    journal_now = postings(bin_dir, inst)
    if journal_now != journal_before:
        gone = len(set(journal_before or []) - set(journal_now or []))
        new = len(set(journal_now or []) - set(journal_before or []))
        problems.append(f"the journal holds {len(journal_now or [])} postings, before the entry {len(journal_before or [])}"
                        f" ({gone} gone, {new} new)")
    return problems, len(journal_now or [])


def main():
    if len(sys.argv) < 2 or sys.argv[1] in ("-h", "--help"):
        print(__doc__.strip())
        sys.exit(0 if len(sys.argv) >= 2 else 2)
    bin_dir = os.path.abspath(sys.argv[1])
    cases = arg("--cases", ",".join(CASES)).split(",")
    root = os.geteuid() == 0
    work = work_folder(root)
    if work is None:
        print(f"FAIL: no work folder the user nobody reaches can be made in or above the temporary folder "
              f"{tempfile.gettempdir()} (TMPDIR)", flush=True)
        return 1
    failed = 0
    try:
        base = os.path.join(work, "base")
        made = subprocess.run([os.path.join(bin_dir, "commit-check"), "make", base, "entry"], capture_output=True, text=True)
        if made.returncode != 0:
            print(f"FAIL: the installation is not made: {made.stderr.strip()[:300]}", flush=True)
            return 1
        # The program files where the user who starts reaches them; they stay root's (they may be
        # the build's own files, hard-linked).
        program_dir = os.path.join(work, "program")
        installed = subprocess.run([os.path.join(bin_dir, "mkinstall"), program_dir], capture_output=True, text=True)
        if installed.returncode != 0:
            print(f"FAIL: the program is not installed: {installed.stderr.strip()[:300]}", flush=True)
            return 1
        for case in cases:
            if not root and case in ("another-users", "immutable"):
                print(f"{case}: passed over (not run as root)", flush=True)
                continue
            case_work = os.path.join(work, case + "-work")
            os.makedirs(case_work)
            problems, n = one_case(bin_dir, program_dir, case_work, base, case, root)
            who = "root" if case == "immutable" or not root else "nobody"
            if problems:
                failed += 1
                print(f"FAIL: {case} (started as {who}): {'; '.join(problems)}", flush=True)
            else:
                print(f"{case} (started as {who}): the recovery stopped with both journals kept; after the mend the "
                      f"commit rolled back whole, {n} postings as before the entry", flush=True)
            subprocess.run(["chattr", "-R", "-i", case_work], capture_output=True)
            shutil.rmtree(case_work, ignore_errors=True)
    finally:
        subprocess.run(["chattr", "-R", "-i", work], capture_output=True)
        shutil.rmtree(work, ignore_errors=True)
    print(f"{failed} of {len(cases)} cases failed", flush=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
