#!/usr/bin/env python3
"""One system call failed at every position of a writer's run (a full disk, an I/O error, a lock
refused): after each, the installation must hold no half change, the writer must have told a
failure exactly when its change did not go in, and a retry must end with the change made once.
Run by hand:

usage: fail_calls.py BIN_DIR [--actions entry,save,register-over,register-new]
                             [--kinds sync,write,rename,unlink,open,lock] [--errnos EIO,ENOSPC]
                             [--every K] [--first N] [--last N] [--verbose]

Each action runs on a copy of an installation made once (commit-check make): the first
single-line entry after a save (hrb010-bench --into DIR 1), the save over an earlier set, the
registration of a saved company over the company it came from and as a new company (commit-check
run DIR WRITER).  A first run counts the calls of the kinds asked on the installation's files
(the failing-call shim, runtime/testing/fail_calls.h, put into the program with LD_PRELOAD:
HRB_FAIL_CALL=KINDS:DIR#0); then for each position n (every K-th with --every) and each errno, a
run on a fresh copy has its n-th such call fail (HRB_FAIL_CALL=KINDS:DIR#n=ERRNO).  After it:
  - what another program reads (commit-check state), and again after the program's start
    (commit-check start): every file opening, totals equal to the journal, every company and the
    save location's set each wholly as before the run or wholly as after it;
  - what the run told: a run that said it was done (the entry posted without a box at the Enter
    that posts it, the save or registration ended with its closing lines) must have its change in: the company as after the run, and for
    the save its set in place as well; a run that told a failure must not (the entry not posted,
    the company not stamped saved unless its new set is in place, the registration not made);
  - a run told failed is made again, nothing failing: it must end with the change made once, the
    state of one uninterrupted run, never an entry posted twice;
  - after that and a start nothing may be left over (journals, work files, markers).
Prints a line for each position that fails, then a table of what the runs told (each box's text,
with the calls and errnos that led to it) and the counts; exits 1 when any run failed.
"""
import collections
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kill_commits import compare, leftovers, make_installation, state  # noqa: E402


def arg(name, default):
    return sys.argv[sys.argv.index(name) + 1] if name in sys.argv else default


ACTIONS = ["entry", "save", "register-over", "register-new"]
TIMEOUT = 120


def run_command(bin_dir, tool, inst, action):
    if action == "entry":
        return [os.path.join(bin_dir, "hrb010-bench"), "--into", inst, "1"]
    return [tool, "run", inst, action]


def run(bin_dir, tool, inst, action, env_extra=None):
    """The action's run: (exit status, what it told: its boxes and its failure line)."""
    env = dict(os.environ)
    env.update(env_extra or {})
    try:
        r = subprocess.run(run_command(bin_dir, tool, inst, action), env=env, capture_output=True, text=True,
                           timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        return -1, ["(no end within %d s)" % TIMEOUT]
    told = [line[5:] for line in r.stdout.splitlines() if line.startswith("box: ")]
    for line in r.stderr.splitlines():
        line = re.sub(r"^(hrb010-bench|commit-check): ", "", line.strip())
        if line:
            told.append(line)
    return r.returncode, told


def main():
    if len(sys.argv) < 2 or sys.argv[1] in ("-h", "--help"):
        print(__doc__.strip())
        sys.exit(0 if len(sys.argv) >= 2 else 2)
    bin_dir = os.path.abspath(sys.argv[1])
    tool = os.path.join(bin_dir, "commit-check")
    shim = arg("--shim", os.path.join(os.path.dirname(bin_dir), "lib", "libhrb_fail_calls.so"))
    if not os.path.exists(shim):
        print(f"no failing-call shim at {shim} (build the target hrb_fail_calls, or give --shim)", file=sys.stderr)
        return 2
    actions = arg("--actions", ",".join(ACTIONS)).split(",")
    kinds = arg("--kinds", "sync,write,rename,unlink,open,lock")
    errnos = arg("--errnos", "EIO,ENOSPC").split(",")
    every = int(arg("--every", "1"))
    first = int(arg("--first", "1"))
    last = int(arg("--last", "0"))
    verbose = "--verbose" in sys.argv
    work = tempfile.mkdtemp(prefix="fail-calls-")
    runs = failed_runs = 0
    told_table = collections.defaultdict(collections.Counter)
    try:
        for action in actions:
            base = os.path.join(work, action)
            before = make_installation(tool, base, action)
            if before is None:
                failed_runs += 1
                continue
            # The uninterrupted run, and the count of its calls with what each was.
            clean = os.path.join(work, action + "-clean")
            shutil.copytree(base, clean, symlinks=True)
            log = os.path.join(work, action + ".calls")
            status, clean_told = run(bin_dir, tool, clean, action,
                                     {"LD_PRELOAD": shim, "HRB_FAIL_CALL": f"{kinds}:{clean}#0", "HRB_FAIL_CALL_LOG": log})
            after, fails = state(tool, "state", clean)
            if status != 0 or fails:
                print(f"FAIL: {action}: the uninterrupted run: {status} {' '.join(clean_told)[:300]} {'; '.join(fails)}",
                      flush=True)
                failed_runs += 1
                continue
            shutil.rmtree(clean)
            with open(log, encoding="utf-8", errors="replace") as f:
                calls = [line.rstrip("\n").split(" ", 2) for line in f if line.strip()]
            positions = range(first, (last or len(calls)) + 1, every)
            print(f"{action}: {len(calls)} calls of {kinds} on its files; sweeping {len(positions)} positions "
                  f"x {len(errnos)} errnos", flush=True)
            for n in positions:
                kind, path = calls[n - 1][1], os.path.relpath(calls[n - 1][2], clean)
                for err in errnos:
                    inst = os.path.join(work, f"{action}-{n}-{err}")
                    shutil.copytree(base, inst, symlinks=True)
                    status, told = run(bin_dir, tool, inst, action,
                                       {"LD_PRELOAD": shim, "HRB_FAIL_CALL": f"{kinds}:{inst}#{n}={err}"})
                    # Done as the run tells it: the writer ended with its closing lines; the entry with no
                    # box at the Enter that posts it (a screen that tells a failed commit keeps the
                    # entry and goes on; a box at an earlier field tells what that field met).
                    said_done = status == 0 and (action != "entry" or not any(t.endswith("(at I-TEKI)") for t in told))
                    problems = []
                    if status == -1:
                        problems.append("the run did not end")
                    for verb in ("state", "start"):
                        objects, fails = state(tool, verb, inst)
                        problems += [f"{verb}: {x}" for x in fails]
                        problems += [f"{verb}: {h}" for h in compare(objects, before, after)]
                        changed = [k for k in after if after.get(k) != before.get(k)]
                        now_after = [k for k in changed if objects.get(k) == after.get(k)]
                        if said_done and len(now_after) != len(changed):
                            problems.append(f"{verb}: told done, but {' '.join(k for k in changed if k not in now_after)} "
                                            f"as before the run")
                        if not said_done:
                            companies = [k for k in now_after if k.startswith("company ")]
                            sets = [k for k in changed if k.startswith("set ")]
                            if action == "entry" and now_after:
                                problems.append(f"{verb}: told failed, but {' '.join(now_after)} as after the run")
                            if action == "save" and companies and any(k not in now_after for k in sets):
                                problems.append(f"{verb}: told failed, the company stamped saved without its set in place")
                            if action.startswith("register") and companies and len(now_after) != len(changed):
                                problems.append(f"{verb}: told failed, the registration half made")
                    # The retry of a run told failed, nothing failing now: the change made once (a run
                    # told done is not made again: its change is in, as checked above).
                    if not said_done:
                        r_status, r_told = run(bin_dir, tool, inst, action)
                        objects, fails = state(tool, "start", inst)
                        problems += [f"after the retry: {x}" for x in fails]
                        if r_status != 0:
                            problems.append(f"the retry failed: {' '.join(r_told)[:200]}")
                        else:
                            half = [k for k in set(after) | set(objects) if objects.get(k) != after.get(k)]
                            if half:
                                problems.append("after the retry not as one run: " + " ".join(sorted(half)))
                    else:
                        objects, fails = state(tool, "start", inst)
                        problems += [f"after a start: {x}" for x in fails]
                    left = leftovers(inst)
                    if left:
                        problems.append("left over after the retry and a start: " + " ".join(left))
                    runs += 1
                    summary = " | ".join(told) if told and not said_done else ("done" if said_done else "(nothing told)")
                    told_table[summary][f"{kind} {err}"] += 1
                    line = f"{action} #{n} {kind} {path} {err}: {summary[:160]}"
                    if problems:
                        failed_runs += 1
                        print(f"FAIL: {line}: {'; '.join(problems)}", flush=True)
                    elif verbose:
                        print(line, flush=True)
                    shutil.rmtree(inst)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("\nWhat the runs told (each text, the calls and errnos that led to it):")
    for text, calls in sorted(told_table.items(), key=lambda kv: -sum(kv[1].values())):
        print(f"  {sum(calls.values()):4d}  {text[:200]}")
        print("        " + ", ".join(f"{c} x{k}" for c, k in sorted(calls.items())))
    print(f"\n{failed_runs} of {runs} runs left something half done, told it wrongly or did not end once retried",
          flush=True)
    return 1 if failed_runs else 0


if __name__ == "__main__":
    sys.exit(main())
