#!/usr/bin/env python3
"""Two programs at work on one installation at the same moment, each round on a fresh copy of an
installation made once (commit-check make DIR consolidate: the head office current, a branch's set
in A:, the save kept in A:\\SAVE).  Run by hand:

usage: side_by_side.py BIN_DIR [--rounds N] [--parts consolidate,saves,year,company,held,waits,link,rebuild,loaded]
                       [--beside entries,save,new-year,stopped]

consolidate: the branch consolidated into a new company (commit-check run DIR consolidate) while
another program is at work on the head office, N rounds each (10 by default):
  entries    hrb010-bench --into DIR 40 posting single-line entries;
  save       commit-check run DIR save, again and again until the consolidation ends, each held
             up for 20-150 ms as it copies the account master (HRB_DELAY_AT=save.copy:KM.FDD#1):
             the new company becomes current in the control file the save shares; a save ends
             saved or told that another program changed the current company, and the set in
             A:\\SAVE must be one company's (commit-check state checks its books);
  new-year   commit-check run DIR new-year, the year rolled on with the closing year kept;
and one round each beside an entry stopped in its unit (HRB_STOP_AT=unit.commit:before), held past
the layer's wait, and let go within it.  Each round counts what the consolidation ended with:
a company made, a file told in use ("使用中"), the list told broken ("異常"), the head office
rolled into its next year first ("決算期間の違う…": refused before anything), or another box
(printed); afterwards every company must read whole (commit-check state: every file opening, the
totals equal to the journal, the slips balanced, every listed company with its master).  Beside an
entry held past the wait the consolidation must be told a file in use and make nothing; beside one
let go within it, it must make its company.  A list told broken, or any other box, fails.

saves: two saves into one location at the same moment (commit-check run DIR save twice), N rounds
as they come and N rounds with each save held up for 40-120 ms (HRB_DELAY_AT=save.staging#1) at its
first take of the location's staging lock, its lock file opened and not yet locked (the moment the
other may sweep that staging and make its own): neither may be told the medium is write-protected
("書き込み保護"); each ends saved or told the location in use, at least one of them saved; the
location holds a whole set afterwards (commit-check state).

year: a save, and a consolidation, begun while the year update holds the head office between its
staging copy and its commit (commit-check run DIR new-year stopped at HRB_STOP_AT=year.step:staged,
the other started, the update let go after 0.3-1 s, the other waiting by then), N rounds each: the
update must be made, the save saved (it waits for the update and saves the new year), the
consolidation refused before anything for the head office's next year ("決算期間の違う…") or made;
neither may be told the company in use (the two waiting for each other until the other's wait
ran out).

company: a program at the daily menu of the head office (winnr-drive fed line by line) while
another program of the installation deletes the head office from its company list and a third
consolidates the branch into a new company, which becomes current; N rounds (not among the parts run by
default: consolidate, saves and year).  The deletion must be refused as the company master in use (the
company still there), and the program at the menu, asked for an entry, must open nothing on the
new company while its menu names the head office: told that another program changed the current
company, its menu names the new one, and only then does the entry screen open.

held: beside an entry stopped as its commit happens (hrb010-bench --into, HRB_STOP_AT=commit.super,
the first entry after a save: the company master and the list kept from being read), a program at
the daily menu switches to the data menu, opens the save and switches back, and another program
starts; N rounds.  Each menu must tell the master in use ("現在の事業所の事業所マスタ（…）は他の
プログラムが使用中です。") and keep the company's name, the save chosen must be told the master in use
(by the menu, which opens nothing then, or by the save screen: "保存を中止します。"), never that no
company is chosen, and the start must ask its question once (the seconds it took are printed).

waits: every company-level writer beside an entry another program posts while the writer waits
for it, N rounds each (on commit-check make DIR entry; the consolidation on make DIR
consolidate); the writer must decide from the company as it holds it after the wait:
  new-year       beside the single-line entry screen open on the company (hrb010-bench --into DIR 1
                 --after MS), its entry posted 0.5-3 s later, then the screen closed: the update
                 waits for the screen, is refused for the profit changed meanwhile (and made again,
                 as its run's F6 is pressed again) or made at once; the new year must carry the
                 closing year with the entry (commit-check state's check of the carry) and the kept
                 year hold the entry's postings;
  register-over  beside the same: the registration of the saved set over the company must ask
                 "未保存の事業所です。…" (its run answers the default, No) and the company keep the
                 entry;
  save           beside an entry stopped in its unit (HRB_STOP_AT=unit.commit:before), let go after
                 0.3-1 s: the save waits for it and saves the company with the entry (commit-check
                 set: the set's postings the company's, saved 1);
  consolidate    beside the same on the head office: the consolidation waits and makes its company.
Every round ends with commit-check state reading every company whole (not among the parts run by
default).

link: two programs at the link import of one text at once (winnr-drive, each opening 自動仕訳作成 and
pressing F4 with every box answered by its default), on a company made from the models with its
accounting link on and a text of three good lines (journal/e2e/company.scn, then
tools/crash/sweep/link_good_seed.scn), N rounds of each shape:
  together      both opening the screen at once (the second 0-50 ms after the first);
  slower        the first program's first commit of its posting 200 ms slower
                (HRB_DELAY_AT=unit.commit:before#1), the second started 0-300 ms after it;
  menus         both through the start and the data menu's ⑤, the first's commit 400 ms slower;
  held          the second program's import stopped in its work's build (HRB_STOP_AT=output.made),
                the first program started, the second let go after 0.3-1 s.
Each line must be posted once (the journal holds the three lines' twelve postings, the totals
theirs: commit-check state) and each program told what it did: the "更新件数=N件" boxes of the two
add up to 3, and every other box is the import's own (its question, its end, the work taken over by
the other program, the text gone, no data, the data in use and the wait for it); a failure told
(a work file that cannot be made, an input-output error) fails the round, as does a text left
behind.  Not among the parts run by default.

rebuild: ① 事業所選択・削除's 再作成 (commit-check run DIR/other rebuild, from an installation of its
own over the data folder with no company current: commit-check beside DIR) beside each other writer of the
registration list: its 削除 of another company (delete), the registration of a saved set as a new
company (register-new), the consolidation (consolidate) and the year update keeping the closing
year (new-year), each on the installation made for it, N rounds in each order: the rebuild stopped
once it has read the masters (HRB_STOP_AT=list.rebuild:read) while the writer runs to its end; the
rebuild stopped holding the list (list.rebuild:held) while the writer begins, let go after
0.3-1 s; the writer stopped in its commit holding the list (company.commit#1) while the rebuild
begins, let go after 0.3-1 s; both as they come, the rebuild held up 20-400 ms after its reading
(HRB_DELAY_AT).  Both must end done (the rebuild told "登録リストファイルの作成を完了しました"), and
the list must be the data folder's: commit-check state finds no listed company without its
master (a deleted company listed again) and no master unlisted (a new company left out); not
among the parts run by default.

loaded: two programs (winnr-drive fed line by line) with a screen each that loaded the same line for
a change, the cash payment of slip 278 on the single-line entry's company (commit-check make DIR
entry): the transfer slip in 修正, the single-line entry in 修正 and the cash book's line, every
ordered pair of the three (the same screen twice too), N rounds each.  Both change its amount and
store it at nearly the same moment (either first, the other 0-150 ms after it; in half the rounds
the first one's unit held up 100-400 ms before its commit, HRB_DELAY_AT=unit.commit:before#1, so
that the other waits for it).  Exactly one change must be stored and the other told that another program
changed the data after the screen loaded it ("他のプログラムが、このデータを変更しました。…", its question answered
by its default, No), the slip holding the stored one's amount, every other box the screens' own
question, and the company whole (commit-check state); not among the parts run by default.

Prints one line a round, the counts, and "FAIL:" lines; exits 1 when something failed.
"""
import os
import queue
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kill_writers import postings  # noqa: E402


def arg(name, default):
    return sys.argv[sys.argv.index(name) + 1] if name in sys.argv else default


def boxes(out):
    return [line[5:] for line in out.splitlines() if line.startswith("box: ")]


def state_fails(tool, inst):
    r = subprocess.run([tool, "state", inst], capture_output=True, text=True)
    fails = [line[6:] for line in r.stdout.splitlines() if line.startswith("FAIL: ")]
    if r.returncode not in (0, 1):
        fails.append(f"state ended with {r.returncode}: {r.stderr.strip()[:300]}")
    return fails


def outcome(r):
    """What a consolidation run ended with: made, in use, broken, or the last box."""
    told = boxes(r.stdout)
    if r.returncode == 0:
        return "made", ""
    last = told[-1] if told else r.stderr.strip()[:200]
    if "使用中" in last:
        return "in use", last
    if "異常" in last:
        return "broken", last
    if "決算期間の違う" in last:
        return "another year", last   # the head office rolled on first: refused before anything
    return "other", last


def stopped(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().rsplit(")", 1)[1].split()[0] == "T"
    except OSError:
        return False


def stopped_at(cmd, point):
    """The program `cmd` started and stopped at kill point `point` (HRB_STOP_AT), holding what it
    holds there until it is continued; None (and ended) when it never got there."""
    p = subprocess.Popen(cmd, env=dict(os.environ, HRB_STOP_AT=point), stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                         text=True)
    deadline = time.time() + 30
    while not stopped(p.pid) and p.poll() is None and time.time() < deadline:
        time.sleep(0.01)
    if stopped(p.pid):
        return p
    p.kill()
    p.communicate()
    return None


def entry_stopped(bin_dir, inst, point):
    """A single-line entry of another program (hrb010-bench --into) stopped at kill point `point`."""
    return stopped_at([os.path.join(bin_dir, "hrb010-bench"), "--into", inst, "1"], point)


def consolidate_round(bin_dir, tool, inst, beside):
    """One consolidation beside `beside`; (outcome, last box, what the other program ended with)."""
    consolidate = [tool, "run", inst, "consolidate"]
    if beside in ("entries", "new-year"):
        other_cmd = ([os.path.join(bin_dir, "hrb010-bench"), "--into", inst, "40"] if beside == "entries"
                     else [tool, "run", inst, "new-year"])
        # Either starts first, the other a moment after (the year update is quick: started first,
        # it mostly ends before the consolidation reads the head office).
        b_first = beside == "new-year" and random.random() < 0.5
        if b_first:
            b = subprocess.Popen(consolidate, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
            time.sleep(random.uniform(0, 0.15))
        other = subprocess.Popen(other_cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        if not b_first:
            time.sleep(random.uniform(0, 0.3))
            b = subprocess.Popen(consolidate, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        out, err = b.communicate()
        r = subprocess.CompletedProcess(consolidate, b.returncode, out, err)
        _, other_err = other.communicate()
        return outcome(r), f"{beside} ended with {other.returncode}" + (f": {other_err.strip()[:200]}" if other.returncode else "")
    if beside == "save":
        # Each save held up for a moment as it copies the account master (HRB_DELAY_AT), so that
        # the consolidation's new company becomes current while the save is under way.
        b = subprocess.Popen(consolidate, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        saves = changed = 0
        others = []
        while b.poll() is None:
            env = dict(os.environ, HRB_DELAY_AT="save.copy:KM.FDD#1", HRB_DELAY_MS=str(random.randint(20, 150)))
            s = subprocess.run([tool, "run", inst, "save"], env=env, capture_output=True, text=True)
            saves += 1
            told = boxes(s.stdout)
            if s.returncode != 0 and any("現在の事業所が変更されました" in t for t in told):
                changed += 1
            elif s.returncode != 0:
                others.append((told[-1] if told else s.stderr.strip())[:200])
        out, err = b.communicate()
        line = f"{saves} saves, {changed} told the current company changed, {len(others)} not ended saved otherwise"
        return outcome(subprocess.CompletedProcess(consolidate, b.returncode, out, err)), line + "".join(f" ({o})" for o in others)
    # An entry stopped in its unit: its files and the list held until it is continued.
    other = entry_stopped(bin_dir, inst, "unit.commit:before")
    if other is None:
        return ("other", "the entry never stopped in its unit"), ""
    b = subprocess.Popen(consolidate, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if beside == "stopped entry let go":
        time.sleep(1.0)
        os.kill(other.pid, signal.SIGCONT)
    out, err = b.communicate()
    if beside != "stopped entry let go":
        os.kill(other.pid, signal.SIGCONT)
    other.communicate()
    return outcome(subprocess.CompletedProcess(consolidate, b.returncode, out, err)), f"the entry ended with {other.returncode}"


def saves_rounds(tool, base, work, rounds, forced):
    """Two saves into one location at once, `rounds` times; held up at the staging lock when
    `forced`.  The number of rounds that failed."""
    protected = in_use = saved = other = failed = 0
    kind = "held up at the staging lock" if forced else "as they come"
    for i in range(rounds):
        inst = os.path.join(work, "r")
        shutil.copytree(base, inst, symlinks=True)
        runs = []
        for _ in range(2):
            env = dict(os.environ)
            if forced:
                env.update(HRB_DELAY_AT="save.staging#1", HRB_DELAY_MS=str(random.randint(40, 120)))
            runs.append(subprocess.Popen([tool, "run", inst, "save"], env=env, stdout=subprocess.PIPE,
                                         stderr=subprocess.PIPE, text=True))
        results = [(p.communicate(), p.returncode) for p in runs]
        fails = state_fails(tool, inst)
        told = []
        for (out, err), rc in results:
            seen = boxes(out)
            protections = sum("書き込み保護" in b for b in seen)
            protected += protections > 0
            if protections:
                told.append(f"write-protected {protections} times")
            elif rc == 0:
                saved += 1
                told.append("saved")
            elif seen and "使用中" in seen[-1]:
                in_use += 1
                told.append("in use")
            else:
                other += 1
                told.append(f"other: {(seen[-1] if seen else err.strip())[:200]}")
            if protections or (rc != 0 and not (seen and "使用中" in seen[-1])):
                fails.append(f"a save was told: {told[-1]}")
        if "saved" not in told:
            fails.append("neither saved")
        failed += report(f"two saves {kind} #{i + 1}: " + ", ".join(told), fails)
        shutil.rmtree(inst)
    print(f"{2 * rounds} saves {kind} in {rounds} rounds: saved {saved}, told in use {in_use}, "
          f"told write-protected {protected}, other {other}", flush=True)
    return failed


def year_rounds(tool, base, work, rounds, other):
    """`other` (save, consolidate) begun while the year update is held between its staging copy
    and its commit, `rounds` times.  The number of rounds that failed."""
    failed = 0
    counts = {}
    for i in range(rounds):
        inst = os.path.join(work, "r")
        shutil.copytree(base, inst, symlinks=True)
        year = subprocess.Popen([tool, "run", inst, "new-year"], env=dict(os.environ, HRB_STOP_AT="year.step:staged"),
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        deadline = time.time() + 30
        while not stopped(year.pid) and year.poll() is None and time.time() < deadline:
            time.sleep(0.01)
        fails = []
        if not stopped(year.pid):
            fails.append("the year update never stopped after its staging copy")
        b = subprocess.Popen([tool, "run", inst, other], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        time.sleep(random.uniform(0.3, 1.0))
        if year.poll() is None:
            os.kill(year.pid, signal.SIGCONT)
        out, err = b.communicate()
        _, year_err = year.communicate()
        fails += state_fails(tool, inst)
        if year.returncode != 0:
            fails.append(f"the year update ended with {year.returncode}: {year_err.strip()[:200]}")
        result, last = outcome(subprocess.CompletedProcess(other, b.returncode, out, err))
        if other == "save":
            result = "saved" if b.returncode == 0 else result
            if result != "saved":
                fails.append(f"the save was told: {last}")
        elif result not in ("made", "another year"):
            fails.append(f"the consolidation was told: {last}")
        counts[result] = counts.get(result, 0) + 1
        line = f"{other} beside the year update held at its copy #{i + 1}: {result}" + (f" ({last})" if last else "")
        failed += report(line, fails)
        shutil.rmtree(inst)
    told = ", ".join(f"{r} {n}" for r, n in sorted(counts.items()))
    print(f"{other} begun between the year update's copy and its commit: {told}", flush=True)
    return failed


class Driven:
    """A program at work that is given its script line by line (winnr-drive reading standard input),
    and what it printed so far."""

    def __init__(self, bin_dir, inst, env=None):
        self.p = subprocess.Popen([os.path.join(bin_dir, "winnr-drive"), "--dir", inst, "-"], stdin=subprocess.PIPE,
                                  stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, bufsize=1,
                                  env=dict(os.environ, **(env or {})))
        self.lines = queue.Queue()
        threading.Thread(target=lambda: [self.lines.put(line) for line in self.p.stdout], daemon=True).start()

    def run(self, *script, timeout=60):
        """The lines run, then a key every screen here has shown to tell when they are done: what
        they printed."""
        self.send(*script)
        return self.done(timeout)

    def send(self, *script):
        """The lines handed over, and the key that tells when they are done (done())."""
        for line in script + ("show PF12",):
            self.p.stdin.write(line + "\n")
        self.p.stdin.flush()

    def done(self, timeout=60):
        """What the lines sent printed, once they are done."""
        out, deadline = [], time.time() + timeout
        while time.time() < deadline:
            try:
                line = self.lines.get(timeout=1)
            except queue.Empty:
                if self.p.poll() is not None:
                    break
                continue
            if line.startswith("PF12 "):
                break
            out.append(line.rstrip("\n"))
        return out

    def end(self):
        try:
            self.p.stdin.write("quit\n")
            self.p.stdin.close()
        except OSError:
            pass
        try:
            self.p.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.p.kill()
            self.p.wait()


def shown(out, control):
    """The text a `show CONTROL` line of a transcript gives."""
    for line in out:
        if line.startswith(control + " "):
            return line.split('"', 1)[1].rsplit('"', 1)[0] if '"' in line else ""
    return None


def transcript_boxes(out):
    """The texts of the boxes of a winnr-drive transcript, in order."""
    return [line.split('" "', 1)[1].rsplit('" style=', 1)[0] for line in out if line.startswith("box ")]


def drive(bin_dir, inst, script):
    """Another program started on the installation, running `script` to its end: its transcript."""
    path = os.path.join(inst, "other.scn")
    with open(path, "w") as f:
        f.write("\n".join(script) + "\n")
    r = subprocess.run([os.path.join(bin_dir, "winnr-drive"), "--dir", inst, path], capture_output=True, text=True)
    return r.stdout.splitlines() + [line for line in r.stderr.splitlines() if line]


def company_round(bin_dir, tool, inst):
    """The head office deleted and a new company made beside a program at its daily menu: the
    failures, and a line of what each program was told."""
    fails = []
    a = Driven(bin_dir, inst)
    try:
        named = shown(a.run("start", "wait 5000", "wait 100", "show GJNM"), "GJNM")
        deleted = drive(bin_dir, inst, ["answer OK", "start", "wait 5000", "wait 100", "key F4", "click IMBTN1",
                                        "wait 200", "key F4", "type GNO 1", "answer YES", "answer CANCEL",
                                        "answer OK", "key Enter", "quit"])
        refusal = [b for b in transcript_boxes(deleted) if "事業所マスタは他のプログラムが使用中です" in b]
        if not refusal:
            fails.append("the deletion was not refused: " + "; ".join(transcript_boxes(deleted))[:300])
        if not os.path.exists(os.path.join(inst, "DATA", "D0001JM.DAT")):
            fails.append("the head office's files are gone")
        made = subprocess.run([tool, "run", inst, "consolidate"], capture_output=True, text=True)
        if made.returncode != 0:
            fails.append(f"the consolidation ended with {made.returncode}: {' '.join(boxes(made.stdout))[:200]}")
        asked = a.run("answer OK", "click IMBTN1", "wait 200", "show GJNM")
        now = shown(asked, "GJNM")
        if any(line.startswith("open HRB010") for line in asked):
            fails.append(f"the entry screen opened while the menu named {named} (now {now})")
        elif not any("現在の事業所が変更されました" in b for b in transcript_boxes(asked)):
            fails.append("the program at its menu was not told: " + "; ".join(asked)[:300])
        opened = a.run("click IMBTN1", "wait 200")
        if not any(line.startswith("open HRB010") for line in opened):
            fails.append("the entry screen did not open on the company the menu names: " + "; ".join(opened)[:300])
        else:
            a.run("key F12", "wait 100")
    finally:
        a.end()
    fails += state_fails(tool, inst)
    return fails, f"the deletion {'refused' if refusal else 'made'}; the menu named {named}, then {now}"


def held_round(bin_dir, tool, inst):
    """The menus, the save screen and a start beside an entry held at its commit's last step: the
    failures, and a line of what was told."""
    fails = []
    a = Driven(bin_dir, inst)
    holder, seconds = None, None
    try:
        named = shown(a.run("start", "wait 5000", "wait 100", "show GJNM"), "GJNM")
        holder = entry_stopped(bin_dir, inst, "commit.super")
        if holder is None:
            return ["the entry never stopped as its commit happened"], ""
        in_use = "現在の事業所の事業所マスタ（D0001JM.DAT）は他のプログラムが使用中です。"
        for what, script in (("the data menu", ("answer OK", "key F4", "wait 200", "show GJNM")),
                             ("the save", ("answer OK", "answer OK", "click IMBTN3", "wait 300")),
                             ("the daily menu", ("answer OK", "key F2", "wait 200", "show GJNM"))):
            out = a.run(*script)
            told = transcript_boxes(out)
            if what == "the save":
                # The menu opens nothing and tells the master in use (the save screen, opened, would
                # tell it too, never that no company is chosen).
                if not any(in_use in b or ("事業所マスタは他のプログラムが使用中です。" in b and "保存を中止します。" in b) for b in told) \
                        or any("事業所が選択されていません" in b for b in told):
                    fails.append(f"the save was told: {'; '.join(told)[:300]}")
                continue
            if not any(in_use in b for b in told):
                fails.append(f"{what} was told: {'; '.join(told)[:300] or 'nothing'}")
            if shown(out, "GJNM") != named:
                fails.append(f"{what} named {shown(out, 'GJNM')!r}, not {named!r}")
        began = time.time()
        start = drive(bin_dir, inst, ["answer OK", "answer CANCEL", "start", "wait 6000"])
        seconds = time.time() - began
        questions = [b for b in transcript_boxes(start) if in_use in b]
        if len(questions) != 1:
            fails.append(f"the start asked {len(questions)} times: {'; '.join(transcript_boxes(start))[:300]}")
        os.kill(holder.pid, signal.SIGCONT)
        holder.communicate()
        if holder.returncode != 0:
            fails.append(f"the entry ended with {holder.returncode}")
        holder = None
    finally:
        if holder is not None:
            holder.kill()
            holder.communicate()
        a.end()
    fails += state_fails(tool, inst)
    return fails, f"the menus and the save told the master in use; the start asked after {seconds:.1f} s" if seconds else ""


# The screens that load the cash payment of slip 278 (734 旅費交通費, 2,939 on December 26th: the
# cash book's last payment, its line 7) for a change, and change its amount: each program's lines
# to load it, and to change it to an amount and store it (every question answered by its default:
# 修正入力 確認 Yes, the question of a change refused for another program's No).
LOADED_SLIP = 278
LOADED_SCREENS = {
    "slip": (["open HRB020 HRB020", "key F3", f"type I-SWNO {LOADED_SLIP}", "key Enter", "wait 100"],
             lambda a: [f"type I-MTBL[1,2] {a}", "key Enter", f"type I-MTBL[1,12] {a}", "key Enter", "click I-MTBL 1 7",
                        "key F9", "wait 100"]),
    "entry": (["open HRB010 HRB010", "click SWITCH-KAKUNIN", "key F3", f"type I-SWNO {LOADED_SLIP}", "key Enter"],
              lambda a: [f"type I-KINGK {a}", "key Enter", "click B-KAKUNIN", "wait 100"]),
    "book": (["open HRB040 HRB040", "key Enter", "wait 100"],
             lambda a: ["click TABLE2 13 1", "key Enter", "key Enter", "key Enter", f"type TABLE2[13,8] {a}", "key Enter",
                        "wait 300"]),
}
CHANGED_MEANWHILE = "他のプログラムが、このデータを変更しました。"
DATDUMP = "datdump"   # the build's, set by main


def slip_amounts(inst, slip):
    """The amounts of the main postings of `slip` in company 1's journal (datdump); None when the
    journal does not read."""
    rows = postings(DATDUMP, os.path.join(inst, "DATA", "D0001MT.DAT"))
    if rows is None:
        return None
    return [int(f["MT-AMOUNT"]) for f in rows if f.get("MT-SWNO") == str(slip) and f.get("MT-LNSUB") == "0"]


def loaded_round(bin_dir, tool, inst, first, second):
    """Two screens of two programs that both loaded slip 278 for a change, `first` and `second`,
    storing their changes at nearly the same moment, either one first (its unit at times held up
    before its commit, HRB_DELAY_AT=unit.commit:before, so that the other waits for it): the
    failures, and a line of what each was told."""
    fails = []
    lead = random.choice(("first", "second"))
    held = random.random() < 0.5
    env = {"HRB_DELAY_AT": "unit.commit:before#1", "HRB_DELAY_MS": str(random.randint(100, 400))} if held else {}
    programs = {name: Driven(bin_dir, inst, env if name == lead else None) for name in ("first", "second")}
    kinds = {"first": first, "second": second}
    amounts = {"first": 2100, "second": 2200}
    told = {}
    try:
        for name in ("first", "second"):
            programs[name].run(*LOADED_SCREENS[kinds[name]][0])
        for name in (lead, "second" if lead == "first" else "first"):
            programs[name].send(*LOADED_SCREENS[kinds[name]][1](amounts[name]))
            time.sleep(random.uniform(0, 0.15))
        for name in ("first", "second"):
            told[name] = transcript_boxes(programs[name].done())
    finally:
        for p in programs.values():
            p.end()
    refused = [name for name in ("first", "second") if any(t.startswith(CHANGED_MEANWHILE) for t in told[name])]
    for name in ("first", "second"):
        for t in told[name]:
            if not t.startswith(CHANGED_MEANWHILE) and t != "よろしいですか？":
                fails.append(f"the {name} program was told: {t[:200]}")
    stored = [name for name in ("first", "second") if name not in refused]
    if len(stored) != 1:
        fails.append(f"{len(stored)} of the two changes stored, not one")
    now = slip_amounts(inst, LOADED_SLIP)
    if len(stored) == 1 and now != [amounts[stored[0]]] * 2:
        fails.append(f"the slip holds {now}, not the {stored[0]} program's {amounts[stored[0]]}")
    line = f"{first} and {second}, the {lead} storing first{' (its commit held up)' if held else ''}: " + \
        (f"the {stored[0]}'s stored, the other told" if len(stored) == 1 else f"stored: {stored}")
    return fails + state_fails(tool, inst), line


def loaded_rounds(bin_dir, tool, work, rounds):
    """Every pair of the screens that load slip 278 for a change, `rounds` times each.  The number
    of rounds that failed."""
    base = os.path.join(work, "loaded")
    made = subprocess.run([tool, "make", base, "entry"], capture_output=True, text=True)
    if made.returncode != 0:
        print(f"FAIL: the installation for loaded is not made: {made.stderr.strip()[:300]}")
        return 1
    failed = 0
    counts = {}
    for first in LOADED_SCREENS:
        for second in LOADED_SCREENS:
            for i in range(rounds):
                inst = os.path.join(work, "r")
                shutil.copytree(base, inst, symlinks=True)
                fails, line = loaded_round(bin_dir, tool, inst, first, second)
                failed += report(f"two changes of one loaded line #{i + 1}: {line}", fails)
                counts["wrong" if fails else "right"] = counts.get("wrong" if fails else "right", 0) + 1
                shutil.rmtree(inst)
    print(f"two changes of one loaded line: {counts.get('right', 0)} right, {counts.get('wrong', 0)} wrong", flush=True)
    return failed


def postings_of(tool, inst, n):
    """The number of company n's postings (commit-check records: a line a record)."""
    r = subprocess.run([tool, "records", inst], capture_output=True, text=True)
    return sum(1 for line in r.stdout.splitlines() if line.startswith(f"company {n} DMT "))


def screen_open(bin_dir, inst, after_ms):
    """The single-line entry screen of another program open on the company, its one entry posted
    `after_ms` later, then the program ended; None (and ended) when it never opened."""
    other = subprocess.Popen([os.path.join(bin_dir, "hrb010-bench"), "--into", inst, "1", "--after", str(after_ms)],
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    line = other.stdout.readline()
    if line.strip() == "open":
        return other
    other.kill()
    other.communicate()
    return None


def wait_round(bin_dir, tool, inst, writer):
    """`writer` beside an entry posted while it waits: the failures, and a line of what was told."""
    fails = []
    if writer in ("new-year", "register-over"):
        before = postings_of(tool, inst, 1)
        after_ms = random.randint(500, 3000)
        other = screen_open(bin_dir, inst, after_ms)
        if other is None:
            return ["the entry screen never opened"], ""
        w = subprocess.run([tool, "run", inst, writer], capture_output=True, text=True)
        out, err = other.communicate()
        told = boxes(w.stdout)
        if other.returncode != 0:
            fails.append(f"the entry ended with {other.returncode}: {err.strip()[:200]}")
        if writer == "new-year":
            if w.returncode != 0:
                fails.append(f"the update ended with {w.returncode}: {' '.join(told)[:300] or w.stderr.strip()[:300]}")
            kept = postings_of(tool, inst, 2)
            if kept != before + 4:
                fails.append(f"the kept year holds {kept} postings, not {before} and the entry's 4")
            line = f"the entry {after_ms} ms after the screen opened; the update " + \
                ("refused for the profit changed, then made" if told else "made at once")
        else:
            asked = any("未保存の事業所です" in b for b in told)
            if not asked:
                fails.append(f"the registration did not ask about the unsaved company: {' '.join(told)[:300]}")
            now = postings_of(tool, inst, 1)
            if now != before + 4:
                fails.append(f"the company holds {now} postings, not {before} and the entry's 4")
            line = f"the entry {after_ms} ms after the screen opened; the registration asked: {asked}"
    else:
        other = entry_stopped(bin_dir, inst, "unit.commit:before")
        if other is None:
            return ["the entry never stopped in its unit"], ""
        cmd = [tool, "run", inst, writer]
        w = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        held = random.uniform(0.3, 1.0)
        time.sleep(held)
        os.kill(other.pid, signal.SIGCONT)
        out, err = w.communicate()
        other.communicate()
        told = boxes(out)
        if other.returncode != 0:
            fails.append(f"the entry ended with {other.returncode}")
        if w.returncode != 0:
            fails.append(f"the {writer} ended with {w.returncode}: {' '.join(told)[:300] or err.strip()[:300]}")
        line = f"the entry let go after {held:.1f} s; the {writer} " + ("made" if w.returncode == 0 else "failed")
        if writer == "save":
            r = subprocess.run([tool, "set", inst], capture_output=True, text=True)
            got = dict(line.split(": ", 1) for line in r.stdout.splitlines() if ": " in line)
            company = got.get("company", "")
            if not company.endswith("saved 1") or got.get("set E", "").split()[0:1] != company.split()[0:1]:
                fails.append(f"the set and the company: {r.stdout.strip()[:300]}")
    return fails + state_fails(tool, inst), line


def waits_rounds(bin_dir, tool, work, rounds):
    """Every company-level writer beside an entry posted while it waits, `rounds` times each.  The
    number of rounds that failed."""
    failed = 0
    bases = {}
    for make_as in ("entry", "consolidate"):
        base = os.path.join(work, "waits-" + make_as)
        made = subprocess.run([tool, "make", base, make_as], capture_output=True, text=True)
        if made.returncode != 0:
            print(f"FAIL: the installation for waits is not made: {made.stderr.strip()[:300]}")
            return 1
        bases[make_as] = base
    for writer in ("new-year", "register-over", "save", "consolidate"):
        for i in range(rounds):
            inst = os.path.join(work, "r")
            shutil.copytree(bases["consolidate" if writer == "consolidate" else "entry"], inst, symlinks=True)
            fails, line = wait_round(bin_dir, tool, inst, writer)
            failed += report(f"{writer} beside an entry posted while it waits #{i + 1}: {line}", fails)
            shutil.rmtree(inst)
    return failed


# What the link import tells of its own run beside another program's: its question and end, the
# counts, the work taken over by the other program, the text gone, no data, the data in use, and
# the wait for another program's update (the question of the program started through the menus).
LINK_TOLD = ("残高更新を実行しますか？", "すべて更新出来ましたので、処理を終了しますか？", "更新件数=",
             "会計リンクデータは、この画面で読み込んだ後に他のプログラムが", "会計リンクファイルがありません",
             "データがありません", "会計リンクデータは他のプログラムが使用中です", "他のプログラムが事業所のデータを更新中です")


def link_base(bin_dir, work):
    """The installation of the link rounds: a company from the models, its link on, a text of three
    good lines where the import reads it; None when it could not be made."""
    base = os.path.join(work, "link")
    if subprocess.run([os.path.join(bin_dir, "mkinstall"), "--data-only", base], capture_output=True).returncode != 0:
        return None
    here = os.path.dirname(os.path.abspath(__file__))
    top = os.path.dirname(os.path.dirname(here))
    script = ""
    for part in (os.path.join(top, "journal/e2e/company.scn"), os.path.join(here, "sweep/quit.scn"),
                 os.path.join(here, "sweep/link_good_seed.scn")):
        with open(part) as f:
            script += f.read()
    r = subprocess.run([os.path.join(bin_dir, "winnr-drive"), "--dir", base, "-"], input=script, capture_output=True, text=True)
    return base if r.returncode == 0 and os.path.exists(os.path.join(base, "LINK.TXT")) else None


def link_program(bin_dir, inst, menus, env=None):
    """A program at the link import: the screen opened (through the start and the data menu when
    `menus`), F4, every box answered by its default."""
    script = (["start", "wait 5000", "wait 100", "key F4", "click IMBTN5", "wait 100"] if menus else ["open HRB280 HRB280"]) + \
        ["click PF4", "wait 200", "quit"]
    return subprocess.Popen([os.path.join(bin_dir, "winnr-drive"), "--dir", inst, "-"], env=dict(os.environ, **(env or {})),
                            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True), \
        "\n".join(script) + "\n"


def link_round(bin_dir, tool, inst, shape):
    """Two link imports of one text: the failures, and a line of what each program was told."""
    menus = shape == "menus"
    first_env = {"together": None, "held": None, "slower": {"HRB_DELAY_AT": "unit.commit:before#1", "HRB_DELAY_MS": "200"},
                 "menus": {"HRB_DELAY_AT": "unit.commit:before#1", "HRB_DELAY_MS": "400"}}[shape]
    fails = []
    runs = []
    if shape == "held":
        second, script = link_program(bin_dir, inst, False, {"HRB_STOP_AT": "output.made"})
        second.stdin.write(script)
        second.stdin.close()
        deadline = time.time() + 30
        while not stopped(second.pid) and second.poll() is None and time.time() < deadline:
            time.sleep(0.01)
        if not stopped(second.pid):
            fails.append("the second import never stopped in its work's build")
        first, script = link_program(bin_dir, inst, False)
        first.stdin.write(script)
        first.stdin.close()
        time.sleep(random.uniform(0.3, 1.0))
        if second.poll() is None:
            os.kill(second.pid, signal.SIGCONT)
        runs = [first, second]
    else:
        for env, pause in ((first_env, random.uniform(0, 0.05 if shape == "together" else 0.3)), (None, 0)):
            p, script = link_program(bin_dir, inst, menus, env)
            p.stdin.write(script)
            p.stdin.close()
            runs.append(p)
            time.sleep(pause)
    posted = 0
    lines = []
    for name, p in zip(("first", "second"), runs):
        out = p.stdout.read().splitlines()
        p.wait()
        if p.returncode != 0:
            fails.append(f"the {name} program ended with {p.returncode}: {' '.join(out[-3:])[:300]}")
        at = next((i for i, line in enumerate(out) if line.startswith("open HRB280")), len(out))
        told = transcript_boxes(out[at:])
        counts = [int(t.split("=", 1)[1].split("件", 1)[0]) for t in told if t.startswith("更新件数=")]
        posted += sum(counts)
        for t in told:
            if not t.startswith(LINK_TOLD):
                fails.append(f"the {name} program was told: {t[:200]}")
        lines.append(f"{name}: " + ("posted " + "+".join(map(str, counts)) if counts else
                                    "taken over" if any(t.startswith(LINK_TOLD[3]) for t in told) else
                                    "in use" if any(t.startswith(LINK_TOLD[6]) for t in told) else
                                    "no text" if any(t.startswith(LINK_TOLD[4]) for t in told) else
                                    "no data" if any(t.startswith(LINK_TOLD[5]) for t in told) else "nothing posted"))
    journal = postings_of(tool, inst, 1)
    if journal != 12:
        fails.append(f"the journal holds {journal} postings, not the three lines' 12")
    if posted != 3:
        fails.append(f"the programs were told {posted} lines posted, not 3")
    if os.path.exists(os.path.join(inst, "LINK.TXT")):
        fails.append("the link text is left")
    return fails + state_fails(tool, inst), "; ".join(lines)


def link_rounds(bin_dir, tool, work, rounds):
    """Two link imports of one text, `rounds` times in each shape.  The number of rounds that failed."""
    base = link_base(bin_dir, work)
    if base is None:
        print("FAIL: the installation for link is not made")
        return 1
    failed = 0
    counts = {}
    for shape in ("together", "slower", "menus", "held"):
        for i in range(rounds):
            inst = os.path.join(work, "r")
            shutil.copytree(base, inst, symlinks=True)
            fails, line = link_round(bin_dir, tool, inst, shape)
            failed += report(f"two link imports {shape} #{i + 1}: {line}", fails)
            key = (shape, "wrong" if fails else "right")
            counts[key] = counts.get(key, 0) + 1
            shutil.rmtree(inst)
    for shape in ("together", "slower", "menus", "held"):
        print(f"two link imports {shape}: {counts.get((shape, 'right'), 0)} right, {counts.get((shape, 'wrong'), 0)} wrong",
              flush=True)
    return failed


def ended(name, p):
    """The failures of a run of `name` that did not end done."""
    out, err = p.communicate()
    if p.returncode == 0:
        return []
    told = boxes(out)
    return [f"the {name} ended with {p.returncode}: {(told[-1] if told else err.strip())[:300]}"]


# The writers of the list the rebuild meets, each on the installation it is made for.
REBUILD_BESIDE = {"delete": "delete", "register-new": "register-new", "consolidate": "consolidate", "new-year": "new-year"}
REBUILD_ORDERS = ("rebuild read", "rebuild holding", "writer holding", "as they come")


def rebuild_round(tool, inst, writer, order):
    """① 再作成 beside `writer`, in `order`: the rebuild stopped once it has read the masters
    (list.rebuild:read) while the writer runs to its end, or once it holds the list
    (list.rebuild:held) while the writer begins and waits; the writer stopped in its commit with
    the list held (company.commit#1) while the rebuild begins; or both at once, the rebuild held up
    for a moment after its reading (HRB_DELAY_AT).  Both must end done, and the list must be the data
    folder's (commit-check state: every listed company with its master, every master listed)."""
    # The rebuild from an installation of its own over the data folder, with no company current:
    # a program at work on the company would hold it, and the writer would wait for that program.
    other = os.path.join(inst, "other")
    made = subprocess.run([tool, "beside", inst], capture_output=True, text=True)
    if made.returncode != 0:
        return [f"the other installation is not made: {made.stderr.strip()[:300]}"]
    fails = []
    held = random.uniform(0.3, 1.0)
    if order in ("rebuild read", "rebuild holding"):
        point = "list.rebuild:read" if order == "rebuild read" else "list.rebuild:held"
        rebuild = stopped_at([tool, "run", other, "rebuild"], point)
        if rebuild is None:
            return [f"the rebuild never stopped at {point}"]
        w = subprocess.Popen([tool, "run", inst, writer], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        if order == "rebuild read":
            fails += ended(writer, w)
            os.kill(rebuild.pid, signal.SIGCONT)
        else:
            time.sleep(held)
            os.kill(rebuild.pid, signal.SIGCONT)
            fails += ended(writer, w)
        fails += ended("rebuild", rebuild)
    elif order == "writer holding":
        w = stopped_at([tool, "run", inst, writer], "company.commit#1")
        if w is None:
            return [f"the {writer} never stopped in its commit"]
        rebuild = subprocess.Popen([tool, "run", other, "rebuild"], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        time.sleep(held)
        os.kill(w.pid, signal.SIGCONT)
        fails += ended(writer, w) + ended("rebuild", rebuild)
    else:
        env = dict(os.environ, HRB_DELAY_AT="list.rebuild:read", HRB_DELAY_MS=str(random.randint(20, 400)))
        rebuild = subprocess.Popen([tool, "run", other, "rebuild"], env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                   text=True)
        time.sleep(random.uniform(0, 0.2))
        w = subprocess.Popen([tool, "run", inst, writer], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        fails += ended(writer, w) + ended("rebuild", rebuild)
    return fails + state_fails(tool, inst)


def rebuild_rounds(tool, work, rounds):
    """① 再作成 beside each writer of the list in each order, `rounds` times each.  The number of
    rounds that failed."""
    failed = 0
    for writer, make_as in REBUILD_BESIDE.items():
        base = os.path.join(work, "rebuild-" + make_as)
        made = subprocess.run([tool, "make", base, make_as], capture_output=True, text=True)
        if made.returncode != 0:
            print(f"FAIL: the installation for the rebuild beside {writer} is not made: {made.stderr.strip()[:300]}")
            return failed + 1
        for order in REBUILD_ORDERS:
            for i in range(rounds):
                inst = os.path.join(work, "r")
                shutil.copytree(base, inst, symlinks=True)
                failed += report(f"the rebuild beside {writer}, {order} #{i + 1}: both done", rebuild_round(tool, inst, writer, order))
                shutil.rmtree(inst)
    return failed


def report(line, fails):
    """A round's line, a FAIL line when something failed; 1 when it did."""
    print(f"FAIL: {line}: {'; '.join(fails)}" if fails else line, flush=True)
    return 1 if fails else 0


def main():
    if len(sys.argv) < 2 or sys.argv[1].startswith("-"):
        print(__doc__.strip())
        return 0 if sys.argv[1:2] in (["-h"], ["--help"]) else 2
    bin_dir = os.path.abspath(sys.argv[1])
    global DATDUMP
    DATDUMP = os.path.join(bin_dir, "datdump")
    tool, rounds = os.path.join(bin_dir, "commit-check"), int(arg("--rounds", "10"))
    parts = arg("--parts", "consolidate,saves,year").split(",")
    work = tempfile.mkdtemp(prefix="side-by-side-")
    failed = 0
    try:
        base = os.path.join(work, "base")
        made = subprocess.run([tool, "make", base, "consolidate"], capture_output=True, text=True) \
            if {"consolidate", "saves", "year"} & set(parts) else subprocess.CompletedProcess([], 0)
        if made.returncode != 0:
            print(f"FAIL: the installation is not made: {made.stderr.strip()[:300]}")
            return 1
        if "consolidate" in parts:
            beside_which = arg("--beside", "entries,save,new-year,stopped").split(",")
            cases = [(b, i) for b in ("entries", "save", "new-year") if b in beside_which for i in range(rounds)]
            if "stopped" in beside_which:
                cases += [("stopped entry held", 0), ("stopped entry let go", 0)]
            counts = {}
            for beside, i in cases:
                inst = os.path.join(work, "r")
                shutil.copytree(base, inst, symlinks=True)
                (result, last), other = consolidate_round(bin_dir, tool, inst, beside)
                fails = state_fails(tool, inst)
                if result in ("broken", "other"):
                    fails.append(f"the consolidation was told: {last}")
                if beside == "stopped entry held" and result != "in use":
                    fails.append(f"beside an entry held on it ended {result}: {last}")
                if beside == "stopped entry let go" and result != "made":
                    fails.append(f"beside an entry let go within the wait it ended {result}: {last}")
                key = (beside, result)
                counts[key] = counts.get(key, 0) + 1
                line = f"beside {beside} #{i + 1}: the consolidation {result}" + (f" ({last})" if last else "") + f"; {other}"
                failed += report(line, fails)
                shutil.rmtree(inst)
            for beside in ("entries", "save", "new-year", "stopped entry held", "stopped entry let go"):
                told = ", ".join(f"{r} {n}" for (b, r), n in sorted(counts.items()) if b == beside)
                print(f"consolidations beside {beside}: {told}", flush=True)
        if "saves" in parts:
            for forced in (False, True):
                failed += saves_rounds(tool, base, work, rounds, forced)
        if "year" in parts:
            for other in ("save", "consolidate"):
                failed += year_rounds(tool, base, work, rounds, other)
        if "waits" in parts:
            failed += waits_rounds(bin_dir, tool, work, rounds)
        if "link" in parts:
            failed += link_rounds(bin_dir, tool, work, rounds)
        if "rebuild" in parts:
            failed += rebuild_rounds(tool, work, rounds)
        if "loaded" in parts:
            failed += loaded_rounds(bin_dir, tool, work, rounds)
        for part, make_as, one_round in (("company", "consolidate", company_round), ("held", "entry", held_round)):
            if part not in parts:
                continue
            base = os.path.join(work, part)
            made = subprocess.run([tool, "make", base, make_as], capture_output=True, text=True)
            if made.returncode != 0:
                print(f"FAIL: the installation for {part} is not made: {made.stderr.strip()[:300]}")
                return 1
            for i in range(rounds):
                inst = os.path.join(work, "r")
                shutil.copytree(base, inst, symlinks=True)
                fails, line = one_round(bin_dir, tool, inst)
                failed += report(f"{part} #{i + 1}: {line}", fails)
                shutil.rmtree(inst)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print(f"{failed} rounds failed", flush=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
