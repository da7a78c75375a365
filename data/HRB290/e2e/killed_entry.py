#!/usr/bin/env python3
"""Single-line entries typed while the program is killed (SIGKILL) at random moments.

usage: killed_entry.py BIN_DIR COMPANY_SCN [--seed N] [--kills N]

A fresh installation; a company created through the setup menu (COMPANY_SCN up to its daily
menu), given sub-accounts of 102 by E2E290SEED; then rounds of winnr-drive that type entries
(tax lines and sub-accounts among them) into HRB010 and are killed part way, one of them as soon
as the recovery screen has opened.  Every start after a kill must show the abnormal-end notice,
run the recovery by itself to "復旧・集計処理を正常終了しました" and close it.  At the end, after a
normal end: the running mark is 0, the totals equal the sums of the postings (totals-check), the
journal holds no posting without its partner and no tax pair without its main pair, and every
entry the transcript showed done before a kill is in the journal whole.
"""
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

NOTICE = "前回、正常に終了していません。自動的にファイルテストと復旧を行います。"
DONE = "復旧・集計処理を正常終了しました"


def entry(n):
    """The script lines of entry n (amount 10000 + n) and whether it has a tax line."""
    amount = 10000 + n
    date = 20240401 + n % 28
    if n % 3 == 0:     # travel expenses, 10 % tax excluded, paid from bank account 102-001
        return [f"type I-DATE {date}", "key Enter", "type I-KAR1 734", "key Enter", f"type I-KINGK {amount}",
                "key Enter", "type I-KAS1 102", "key Enter", "type I-KAS2 1", "key Enter", "type I-TEKI 出張旅費",
                "key Enter", "answer YES", "key Enter", "show I-SWNO"]
    if n % 3 == 1:     # cash into bank account 102-002
        return [f"type I-DATE {date}", "key Enter", "type I-KAR1 102", "key Enter", "type I-KAR2 2", "key Enter",
                f"type I-KINGK {amount}", "key Enter", "type I-KAS1 100", "key Enter", "key Enter", "answer YES",
                "type I-TEKI 預入", "key Enter", "show I-SWNO"]
    return [f"type I-DATE {date}", "key Enter", "type I-KAR1 734", "key Enter", f"type I-KINGK {amount}",
            "key Enter", "type I-KAS1 100", "key Enter", "key Enter", "type I-TEKI 交通費", "key Enter",
            "answer YES", "key Enter", "show I-SWNO"]


def run(drive, inst, script, kill_after=None, kill_on=None, arm_on="open HRB010", arm_at=1):
    """Runs winnr-drive on `script`; kills it `kill_after` seconds after the `arm_at`-th line
    containing `arm_on` is printed (a line of the run itself, so neither a slow start nor a fast
    machine decides whether the kill comes before the end), or as soon as a line containing
    `kill_on` is.  The transcript lines printed before the end."""
    p = subprocess.Popen(["stdbuf", "-oL", drive, "--dir", inst, "-"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL, text=True)
    p.stdin.write(script)
    p.stdin.close()
    lines = []
    killed = []

    def kill():
        if p.poll() is None:
            p.send_signal(signal.SIGKILL)
            killed.append(True)

    timer = threading.Timer(kill_after, kill) if kill_after is not None else None
    armed = False
    seen = 0
    for line in p.stdout:
        lines.append(line.rstrip("\n"))
        if kill_on and kill_on in line:
            kill()
        if timer and not armed and arm_on in line:
            seen += 1
            if seen >= arm_at:
                armed = True
                timer.start()
    p.wait()
    if timer:
        timer.cancel()
    return lines, bool(killed)


def dump(datdump, inst, args):
    out = subprocess.run([datdump, *args], cwd=inst, capture_output=True, text=True, check=True).stdout
    return [dict(f.split("=", 1) for f in line.split("\t") if "=" in f) for line in out.splitlines() if line]


def main():
    bin_dir, company = os.path.abspath(sys.argv[1]), sys.argv[2]
    seed = int(sys.argv[sys.argv.index("--seed") + 1]) if "--seed" in sys.argv else random.randrange(1 << 30)
    kills = int(sys.argv[sys.argv.index("--kills") + 1]) if "--kills" in sys.argv else 6
    print(f"seed {seed}", flush=True)
    rnd = random.Random(seed)
    drive, datdump = os.path.join(bin_dir, "winnr-drive"), os.path.join(bin_dir, "datdump")
    work = tempfile.mkdtemp(prefix="hrb290-killed-")
    inst = os.path.join(work, "inst")
    problems = []
    try:
        subprocess.run([os.path.join(bin_dir, "mkinstall"), inst], check=True, capture_output=True)
        with open(company, encoding="utf-8") as f:
            prefix = f.read().split("key F2")[0]
        run(drive, inst, prefix + "open E2E290SEED.DLL E2E290-SUBS\nquit\n")

        n = 0
        done = {}          # entry number -> amount, shown done by a transcript
        after_kill = False
        for round_no in range(kills + 1):
            last = round_no == kills
            lines = ["start", "wait 5000", "wait 300", "wait 300", "expect-screen NRMENU2"]
            if last:
                lines += ["quit"]
            else:
                lines += ["click IMBTN1", "expect-screen HRB010"]
                planned = []
                for _ in range(150):
                    n += 1
                    planned.append(n)
                    lines += entry(n)
            during_recovery = round_no == 2
            # The kill comes a random few milliseconds after a random entry of the first 140 was
            # shown done: always part way through the run (ten entries still to come), and at
            # any moment of the entry being typed or posted then.
            transcript, killed = run(drive, inst, "\n".join(lines) + "\n",
                                     kill_after=None if last or during_recovery else rnd.uniform(0.0, 0.03),
                                     kill_on="open HRB290" if during_recovery else None,
                                     arm_on="I-SWNO ", arm_at=1 + rnd.randrange(140))
            text = "\n".join(transcript)
            if after_kill and not during_recovery:
                for want in (NOTICE, "open HRB290 (HRB290)", DONE, "close HRB290"):
                    if want not in text:
                        problems.append(f"round {round_no}: the restart did not show {want!r}")
            if during_recovery and not killed:
                problems.append(f"round {round_no}: not killed during the recovery")
            if not last and not during_recovery:
                shown = sum(1 for l in transcript if l.startswith("I-SWNO "))
                for k in planned[:shown]:
                    done[k] = 10000 + k
                print(f"round {round_no}: killed={killed} after {shown} entries", flush=True)
                if not killed:
                    problems.append(f"round {round_no}: the run ended before the kill")
            else:
                print(f"round {round_no}: killed={killed}{' during the recovery' if during_recovery else ''}", flush=True)
            after_kill = killed

        # After the normal end.
        cmk = open(os.path.join(inst, "DATA", "S0000CMK.DAT"), "rb").read(256)
        if cmk[131:132] != b"0":
            problems.append(f"running mark after the normal end: {cmk[131:132]!r}")
        totals = subprocess.run([os.path.join(bin_dir, "totals-check"), inst], capture_output=True, text=True)
        if totals.returncode != 0:
            problems.append("totals: " + (totals.stdout + totals.stderr).strip())
        postings = dump(datdump, inst, ["--layout", "DMT", "--tsv", "DATA/D0001MT.DAT"])
        keys = {(p["MT-KIND"], p["MT-SWNO"], p["MT-LNNO"], p["MT-LNSUB"]) for p in postings}
        for side, slip, line, sub in keys:
            if (("1" if side == "0" else "0"), slip, line, sub) not in keys:
                problems.append(f"posting {side}-{slip}-{line}-{sub} without its partner")
            if sub != "0" and (side, slip, line, "0") not in keys:
                problems.append(f"tax posting {side}-{slip}-{line}-{sub} without its main posting")
        amounts = {}
        for p in postings:
            if p["MT-LNSUB"] == "0":
                amounts[p["MT-AMOUNT"]] = amounts.get(p["MT-AMOUNT"], 0) + 1
        for k, amount in sorted(done.items()):
            if amounts.get(str(amount), 0) != 2:
                problems.append(f"entry {k} ({amount}) shown done is not in the journal whole")
        print(f"{len(done)} entries shown done, {len(postings)} postings", flush=True)
    finally:
        if problems:
            print(f"kept: {work}")
        else:
            shutil.rmtree(work, ignore_errors=True)
    for p in problems:
        print("FAIL:", p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
