#!/usr/bin/env python3
"""The recovery on a company into which every writer has posted: nothing changes.

usage: writers_kept.py BIN_DIR SCENARIO_WORK SCRIPT_DIR

SCENARIO_WORK is the installation e2e.hrb290_every_writer leaves (writers.scn: the single-line
entry, both transfer slips through 諸口, the cash book, the link import, the new year's first
slips, the consolidation, the closing journal of two debit sides against three credit sides and
of three against two, and a closing slip stored in the older layout), with its transcript beside
it (SCENARIO_WORK.actual).  On a copy of it, from SCRIPT_DIR: the data menu's 残高再集計 F3
(writers_recount.scn), then a run that does not end (writers_crash.scn) and the start that
recovers by itself (writers_restart.scn).  After each, every record of every company file and of
the registration list must be as the writers left it, the closing box must say 正常終了, and the
trial balance of the year and its closing must show the profit the scenario showed, one profit
(no "Ｂ／Ｓ損益とＰ／Ｌ損益が不一致" box).  Prints "FAIL:" lines and exits 1 on any difference.
"""
import glob
import os
import shutil
import subprocess
import sys
import tempfile

MISMATCH = "Ｂ／Ｓ損益とＰ／Ｌ損益が不一致"
LAYOUTS = {"MT": "DMT", "KM": "DKM", "FS": "DFS", "JM": "DJM", "KSJ": "DKSJ"}


def snapshot(datdump, inst):
    """Every record of every company file and of the registration list, by file name."""
    out = {}
    files = sorted(glob.glob(os.path.join(inst, "DATA", "D*.DAT"))) + [os.path.join(inst, "DATA", "S0000LS.DAT")]
    for f in files:
        name = os.path.basename(f)
        kind = name[5:-4]
        layout = "SLS" if name == "S0000LS.DAT" else LAYOUTS.get(kind)
        command = [datdump] + (["--layout", layout, "--tsv"] if layout else []) + [f]
        r = subprocess.run(command, capture_output=True, text=True)
        # The records only: a raw dump's first line names the file, its stored id and record length.
        records = "".join(l for l in r.stdout.splitlines(keepends=True) if not l.startswith("file "))
        out[name] = records if r.returncode == 0 else f"(does not open: {r.stderr.strip()})"
    return out


def differences(before, after):
    problems = []
    for name in sorted(set(before) | set(after)):
        b, a = before.get(name), after.get(name)
        if b == a:
            continue
        if b is None or a is None:
            problems.append(f"{name} {'appeared' if b is None else 'is gone'}")
            continue
        gone = [l for l in b.splitlines() if l not in a.splitlines()]
        new = [l for l in a.splitlines() if l not in b.splitlines()]
        problems.append(f"{name}: {len(gone)} records gone or changed, {len(new)} new or changed;"
                        f" first gone: {gone[0][:160] if gone else '-'}; first new: {new[0][:160] if new else '-'}")
    return problems


def profit(transcript):
    """The last profit line of the trial balance (TABLE4's row 1) in a transcript."""
    lines = transcript.splitlines()
    found = None
    for i, l in enumerate(lines):
        if l.startswith("TABLE4 grid") and i + 2 < len(lines):
            found = lines[i + 2].strip()
    return found


def main():
    if len(sys.argv) != 4:
        print(__doc__.strip())
        return 0 if len(sys.argv) > 1 and sys.argv[1] in ("-h", "--help") else 2
    bin_dir, work, scripts = (os.path.abspath(a) for a in sys.argv[1:])
    drive, datdump = os.path.join(bin_dir, "winnr-drive"), os.path.join(bin_dir, "datdump")
    if not os.path.isdir(os.path.join(work, "DATA")) or not os.path.exists(work + ".actual"):
        print(f"FAIL: {work} is not what e2e.hrb290_every_writer leaves: run that scenario first")
        return 1
    with open(work + ".actual", encoding="utf-8") as f:
        wanted = profit(f.read())
    failed = 0
    tmp = tempfile.mkdtemp(prefix="writers-kept-")
    try:
        inst = os.path.join(tmp, "inst")
        shutil.copytree(work, inst, symlinks=True)
        before = snapshot(datdump, inst)
        checks = {"writers_recount.scn": "集計処理を正常終了しました", "writers_crash.scn": None,
                  "writers_restart.scn": "復旧・集計処理を正常終了しました"}
        for script, box in checks.items():
            r = subprocess.run([drive, "--dir", inst, os.path.join(scripts, script)], capture_output=True, text=True)
            problems = []
            if r.returncode != 0:
                problems.append(f"winnr-drive ended with {r.returncode}: {r.stderr.strip()[:300]}")
            if box is not None:
                if f'"{box}"' not in r.stdout:
                    problems.append(f"the recovery's box did not say {box}")
                if MISMATCH in r.stdout:
                    problems.append("the trial balance's profits differ")
                if profit(r.stdout) != wanted:
                    problems.append(f"the trial balance's profit is {profit(r.stdout)}, not {wanted} as the writers left it")
                problems += differences(before, snapshot(datdump, inst))
            for p in problems:
                print(f"FAIL: {script}: {p}")
            print(f"{script}: {'ok' if not problems else 'FAILED'}")
            failed += bool(problems)
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
