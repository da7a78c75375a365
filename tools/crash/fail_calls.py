#!/usr/bin/env python3
"""One system call failed at one position of a writer's run (a full disk, an I/O error, a read or a
lock the disk fails): after each, the installation must hold no half change, the writer must have
told a failure exactly when its change did not go in, and told it as what failed, nothing may be
stored on what a failed read left unknown, and a retry must end with the change made once.
Run by hand:

usage: fail_calls.py BIN_DIR [--actions NAME,...] [--kinds open,read,write,...] [--errnos EIO,ENOSPC]
                             [--every K] [--per-kind N] [--shift S] [--jobs J] [--verbose]
       fail_calls.py --list

Each action (fail_calls.py --list prints them) runs on a copy of an installation made once for it: by commit-check
make (tools/crash/e2e_commits.cpp), by winnr-drive scripts of tools/crash/sweep/ on a fresh
installation (mkinstall), and by earlier runs of a writer that nothing fails (an ordinary entry is
the second since the save).  The action's run is hrb010-bench --into DIR 1 (a single-line entry),
commit-check run DIR WRITER (the new year, the save, the registration, the consolidation) or a
winnr-drive script of tools/crash/sweep/ (the screens, the company creation, the starts).  A first
run counts the calls of the kinds asked on the installation's files (the failing-call shim,
runtime/testing/fail_calls.h, put into the program with LD_PRELOAD: HRB_FAIL_CALL=KINDS:DIR#0);
then each kind's calls are swept on their own: for each position n of that kind (every K-th with
--every, at most N a kind with --per-kind, spread over the run and moved on by S with --shift) and
each errno, a run on a fresh copy has the n-th call of that kind fail (HRB_FAIL_CALL=KIND:DIR#n=ERRNO).
A read, a lock take, a truncation and an unlink fail with EIO only: the system never fails them
for a full disk.  After it:
  - what another program reads (commit-check state), and again after the program's start
    (commit-check start): every file opening, totals equal to the journal, every company, every
    system file and the save location's set each wholly as before the run or wholly as after it;
    an object neither is named record by record (commit-check records): after a failed read, lock
    or open those are records stored on what the read left unknown;
  - what the run told: a run that said it was done (commit-check's writers and the entry: ended with
    status 0; a script: ended with status 0 having shown no box the run nothing fails shows) must
    have its change in (for the save its set in place as well); a run that told a failure must have
    changed nothing (the save: the company not stamped saved unless its new set is in place; the
    registration: not half made); a run that stopped without a box told nothing, which is wrong; a
    script that went on to its end after a box (a failure told at a field, the user going on) is
    done when its change is wholly in, else told failed; boxes shown only once the writer's screen
    closed having told nothing (the menu's own read of the company as it shows it again) leave
    the writer's run done when its change is wholly in, their words judged all the same; a box
    that says the change went in (DONE: an entry stored, the book not shown again after it) tells
    the run done, however the script ended after it;
  - the words of what it told (each box the run nothing fails does not show): no failure told as
    another program's work or lock, a read-only folder, a damaged file (the recovery advised) or
    missing data, unless the failure is that; the first box tells the failed call with its code
    (a first box without one is wrong; a box without a code after it is the screen's answer to
    the keys the user went on with), and each box with a code holds the call it failed: the code
    of its errno (95 EIO, 94 ENOSPC, 37 EACCES), the line of its kind where the code alone does
    not say it (a full disk), its verb (a read never told as a write, a write, sync, truncation,
    rename or removal never as a read) and its file (the file's name in messages or its own name;
    no other data file named in its place, and never no file);
  - a run told failed is made again, nothing failing: it must end with the change made once, the
    state of one uninterrupted run, never a change made twice;
  - after that and a start nothing may be left over (journals, work files, markers).
Prints a line for each position that fails, then a table of what the runs told (each box's text,
with the calls and errnos that led to it) and the counts by action; exits 1 when any run failed.
"""
import collections
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kill_commits import compare, leftovers, state  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPTS = os.path.join(HERE, "sweep")
TOP = os.path.dirname(os.path.dirname(HERE))
TIMEOUT = 180
KINDS = ["open", "read", "write", "sync", "truncate", "rename", "unlink", "mkdir", "lock"]
# The kinds the system fails with an I/O error only: a read, a lock take, a truncation and an
# unlink never meet a full disk.
EIO_ONLY = ("read", "lock", "truncate", "unlink")


def arg(name, default):
    return sys.argv[sys.argv.index(name) + 1] if name in sys.argv else default


# ---------------------------------------------------------------- the actions

def check(writer):
    return ("check", writer)


def drive(*scripts):
    """A winnr-drive run of the scripts one after the other (tools/crash/sweep/NAME, or a path
    from the top of the tree)."""
    return ("drive",) + scripts


def bench(entries=1):
    return ("bench", entries)


ENTRY_COMPANY = [check("entry")]                      # saved, the first entry since the save to come
ORDINARY_COMPANY = [check("entry"), bench(1)]         # an entry since the save already
SEEDED_COMPANY = [("install",), drive("tests/e2e/seeded_company.scn", "quit.scn")]
ASSETS_COMPANY = SEEDED_COMPANY + [drive("closing_seed.scn")]
TAX_COMPANY = SEEDED_COMPANY + [drive("tax_seed.scn")]
CLASSES_COMPANY = SEEDED_COMPANY + [drive("tax_seed_classes.scn")]
LINK_COMPANY = [("install",), drive("journal/e2e/company.scn", "quit.scn"), drive("link_seed.scn")]

# name: (how its installation is made, its run, what it is)
ACTIONS = {
    "entry": (ENTRY_COMPANY, bench(), "HRB010 new, the first entry after a save"),
    "entry-ordinary": (ORDINARY_COMPANY, bench(), "HRB010 new, an ordinary entry"),
    "entry-change": (ORDINARY_COMPANY, drive("hrb010_change.scn"), "HRB010 修正 of a slip"),
    "entry-delete": (ORDINARY_COMPANY, drive("hrb010_delete.scn"), "HRB010 削除 of a slip"),
    "slip": (ENTRY_COMPANY, drive("hrb020_new.scn"), "HRB020 a new slip, the first entry after a save"),
    "slip-ordinary": (ORDINARY_COMPANY, drive("hrb020_new.scn"), "HRB020 a new slip"),
    "slip-change": (ORDINARY_COMPANY, drive("hrb020_change.scn"), "HRB020 修正 of a slip"),
    "slip-delete": (ORDINARY_COMPANY, drive("hrb020_delete.scn"), "HRB020 削除 of a slip"),
    "slip40": (ENTRY_COMPANY, drive("hrb025_new.scn"), "HRB025 a new slip, the first entry after a save"),
    "slip40-ordinary": (ORDINARY_COMPANY, drive("hrb025_new.scn"), "HRB025 a new slip"),
    "slip40-change": (ORDINARY_COMPANY, drive("hrb025_change.scn"), "HRB025 修正 of a slip"),
    "slip40-delete": (ORDINARY_COMPANY, drive("hrb025_delete.scn"), "HRB025 削除 of a slip"),
    "cash": (ENTRY_COMPANY, drive("hrb040_new.scn"), "HRB040 cash book, a new line, the first after a save"),
    "cash-ordinary": (ORDINARY_COMPANY, drive("hrb040_new.scn"), "HRB040 cash book, a new line"),
    "cash-change": (ORDINARY_COMPANY, drive("hrb040_change.scn"), "HRB040 cash book, 修正 of a line"),
    "cash-delete": (ORDINARY_COMPANY, drive("hrb040_delete.scn"), "HRB040 cash book, 削除 of a line"),
    "deposit": (ENTRY_COMPANY, drive("hrb040_deposit.scn"), "HRB040 deposit book, a new line, the first after a save"),
    "deposit-ordinary": (ORDINARY_COMPANY, drive("hrb040_deposit.scn"), "HRB040 deposit book, a new line"),
    "deposit-change": (ORDINARY_COMPANY, drive("hrb040_deposit_change.scn"), "HRB040 deposit book, 修正 of a line"),
    "deposit-delete": (ORDINARY_COMPANY, drive("hrb040_deposit_delete.scn"), "HRB040 deposit book, 削除 of a line"),
    "opening": (ENTRY_COMPANY, drive("hrb330.scn"), "HRB330 opening balances stored"),
    "accounts": (ENTRY_COMPANY, drive("hrb930.scn"), "HRB930 an account renamed"),
    "rates": (ENTRY_COMPANY, drive("hrb961.scn"), "HRB961 a row of the rate table registered"),
    "descriptions": (ENTRY_COMPANY, drive("hrb340.scn"), "HRB340 a general description stored with F9"),
    "descriptions-account": (ENTRY_COMPANY, drive("hrb340_account.scn"), "HRB340 an account's description stored at F12"),
    "closing": (ASSETS_COMPANY, drive("closing.scn"), "HRB410K1 the closing journal posted"),
    "asset-card": (ASSETS_COMPANY, drive("asset_card.scn"), "HRB410 an asset registered on the card, はい again after a box"),
    "asset-card-change": (ASSETS_COMPANY + [drive("asset_card.scn")], drive("asset_card_change.scn"),
                          "HRB410 修正 of an asset on the card, はい again after a box"),
    "account-register": (ENTRY_COMPANY, drive("hrb320.scn"), "HRB320 ④ an account and its description changed"),
    "company-information": (ENTRY_COMPANY, drive("hrb310.scn"), "HRB310 the company's particulars stored"),
    "link": (LINK_COMPANY, drive("hrb280.scn"), "HRB280 the link import's lines posted"),
    "cattle": (ASSETS_COMPANY, drive("cattle.scn"), "HRB440 the dairy cattle's settings stored"),
    "statements": (SEEDED_COMPANY, drive("statements.scn"), "a statements hub's page stored"),
    "parameters": (ENTRY_COMPANY, drive("aggrset.scn"), "AGGRSET a parameter line's name changed"),
    "parameters-new": (ENTRY_COMPANY, drive("aggrset_new.scn"), "AGGRSET a new parameter line stored"),
    "parameters-delete": (ENTRY_COMPANY, drive("aggrset_delete.scn"), "AGGRSET a parameter line deleted"),
    "tax-simplified": (CLASSES_COMPANY, drive("hrb580.scn"), "HRB580 the simplified return's period stored"),
    "tax-simplified-form": (CLASSES_COMPANY + [drive("tax_stored.scn")], drive("hrb580_form.scn"),
                            "HRB580M2 the simplified return's interim payments stored as it closes"),
    "tax-standard": (TAX_COMPANY, drive("hrb590.scn"), "HRB590 the standard return's period stored"),
    "tax-standard-form": (TAX_COMPANY + [drive("tax_stored.scn")], drive("hrb590_form.scn"),
                          "HRB590M2 the standard return's interim payments stored as it closes"),
    "tax-compare": (TAX_COMPANY, drive("hrb530.scn"), "HRB530 both methods compared and printed"),
    "statements-aggregate": (SEEDED_COMPANY, drive("statements_aggregate.scn"), "HRB150 the hub's aggregation (F2) stored"),
    "statements-page": (SEEDED_COMPANY, drive("statements_page.scn"),
                        "a statements page stored with its transfer, again after a store told failed"),
    "company": ([("install",), drive("start_quit.scn")], drive("tests/e2e/seeded_company.scn", "quit.scn"), "HRB310 a new company created"),
    "new-year": ([check("new-year")], check("new-year"), "HRB220 the new year, the closing year kept"),
    "consolidate": ([check("consolidate")], check("consolidate"), "HRB210 a branch consolidated into a new company"),
    "register-over": ([check("register-over")], check("register-over"), "HRB240 registered over its company"),
    "register-new": ([check("register-new")], check("register-new"), "HRB240 registered as a new company"),
    "save": ([check("save")], check("save"), "HRB250 saved over an earlier set"),
    "recovery": ([check("recovery")], drive("hrb290.scn"), "HRB290 ⑧ 復旧/集計 [F6] from the data menu"),
    "recovery-aggregate": ([check("recovery")], drive("hrb290_pf3.scn"), "HRB290 ⑧ 集計 [F3] from the data menu"),
    "recovery-variant": ([check("recovery")], drive("hrb292.scn"), "HRB292 its 集計 [F3]: every file rebuilt"),
    # The cattle settings' life checked against the rate tables, and the link import's removal of
    # its text and work files once every line is posted (then opened again on what it left).
    "cattle-life": (ASSETS_COMPANY, drive("cattle_life.scn"),
                    "HRB440E a life no rate table holds refused, then one stored"),
    "link-removal": ([("install",), drive("journal/e2e/company.scn", "quit.scn"), drive("link_good_seed.scn")],
                     drive("hrb280_removal.scn"), "HRB280 every line posted, the text and work files removed"),
    # The stores an end key makes as the screen closes: one that fails keeps the screen with what
    # was typed, and the run stops there (told failed, its change not in).
    "descriptions-end": (ENTRY_COMPANY, drive("hrb340_end.scn"), "HRB340 a general description stored at F12"),
    "link-end": (LINK_COMPANY, drive("hrb280_end.scn"), "HRB280 F12: the rows and the lines not posted written back"),
    "cattle-end": (ASSETS_COMPANY, drive("cattle_end.scn"), "HRB440E the dairy cattle's settings stored at F12"),
    # ① the company list: its 再作成 and the deletion of another company.
    "list-rebuild": ([check("recovery")], drive("hrb230_rebuild.scn"), "HRB230 ① 再作成 [F9]: the list made anew"),
    "list-delete": ([check("recovery")], drive("hrb230_delete.scn"), "HRB230 ① 削除 of another company"),
    # The remedies the recovery's boxes name, on what a rebuild set aside: ④ an account registered
    # again, ⑤ an opening balance that does not decode typed again, ⑥ a general description typed
    # again, ⑦ a table code registered again.
    "remedy-account": ([check("set-aside-account")], drive("hrb320_set_aside.scn"), "HRB320 ④ a set-aside account registered again"),
    "remedy-opening": ([check("opening-unread")], drive("hrb330_unread.scn"), "HRB330 ⑤ an opening balance typed again"),
    "remedy-description": ([check("set-aside-description")], drive("hrb340_set_aside.scn"),
                           "HRB340 ⑥ a set-aside general description typed again"),
    "remedy-table": ([check("set-aside-table")], drive("hrb960_set_aside.scn"), "HRB960 ⑦ a set-aside table code registered again"),
    # ⑧ over records whole under damaged stored keys: set aside by the rebuild, put back under
    # their own keys (a slip's two halves), the totals worked again.
    "recovery-put-back": ([check("put-back")], drive("hrb290_put_back.scn"),
                          "HRB290 ⑧ 復旧/集計 [F6]: a slip's two halves put back under their own keys"),
    "start": (ENTRY_COMPANY, drive("start_menus.scn"), "the program's start to its menu"),
    # The start over a control file and a management file lost since the last run: both made
    # again, the company kept current and recovered, in steps each told.
    "start-lost": (ENTRY_COMPANY + [("remove", "DATA/S0000CMK.DAT", "DATA/S0000CMS.DAT")], drive("start_lost.scn"),
                   "the program's start over a lost control file and management file"),
    "start-screen": (ENTRY_COMPANY, drive("start_screen.scn"), "the program started for one screen"),
}


# ⑧'s closing words when its run told nothing (the current and the variant recovery).
RECOVERY_SUCCESS = ("復旧・集計処理を正常終了しました", "集計処理を正常終了しました", "復旧処理を正常終了しました")
# The actions whose ⑧ changes the journal in a step before its aggregation, and the start that
# makes lost files again before its recovery: each step its own commit, told.
STEPPED = ("recovery-put-back", "start-lost")
# The actions of ⑧, and the line its boxes and the start give while the totals are marked behind
# the journal (a run of it stopped after a step that changes what they are worked from): the
# remedy of that failure, no failure told as damage.
RECOVERIES = ("recovery", "recovery-aggregate", "recovery-variant", "recovery-put-back")
# The starts that run ⑧ themselves (over files made again whose mark is not known): ⑧'s steps as
# above, and a run told failed leaves the running mark set for the next start's ⑧, which its retry
# keeps, that start's word of the abnormal end its own.
RESTARTS = ("start-lost",)
ABNORMAL = "前回、正常に終了していません。自動的にファイルテストと復旧を行います。"
BEHIND = ("「⑧ 残高再集計」の集計が終わっていないため、科目の残高が仕訳から集計し直されていません。"
          "データメニューの「⑧ 残高再集計」で「復旧/集計 [F6]」を行ってください。")
MARKED = re.compile(r"^company (\d+): its totals are marked behind its journal$")
DISAGREE = re.compile(r"^company (\d+): its books disagree \(finding 3,")


def known_lag(fails):
    """`fails` without the mark of totals behind the journal and, for a company so marked, without
    its books that disagree for it (finding 3: an account's totals not its postings'): a lag the
    company is known by (not whole) until a ⑧ ends whole."""
    marked = {m.group(1) for x in fails if (m := MARKED.match(x))}
    return [x for x in fails if not MARKED.match(x) and not ((m := DISAGREE.match(x)) and m.group(1) in marked)]


class Tools:
    def __init__(self, bin_dir, shim):
        self.bin = bin_dir
        self.shim = shim
        self.check = os.path.join(bin_dir, "commit-check")

    def command(self, step, inst):
        what = step[0]
        if what == "check":
            return [self.check, "run", inst, step[1]]
        if what == "bench":
            return [os.path.join(self.bin, "hrb010-bench"), "--into", inst, str(step[1])]
        if what == "drive":
            return [os.path.join(self.bin, "winnr-drive"), "--dir", inst, "-"]
        raise ValueError(step)

    @staticmethod
    def script(step):
        """The script a winnr-drive run reads on its standard input: its scripts joined."""
        if step[0] != "drive":
            return None
        text = ""
        for s in step[1:]:
            with open(os.path.join(TOP, s) if "/" in s else os.path.join(SCRIPTS, s), encoding="utf-8") as f:
                text += f.read()
        return text

    def make(self, steps, base):
        """The action's installation made at `base`; None, or why it could not be made."""
        for step in steps:
            if step[0] == "remove":
                # Files lost as something outside the program loses them.
                for name in step[1:]:
                    os.remove(os.path.join(base, name))
                continue
            if step[0] == "check":
                cmd = [self.check, "make", base, step[1]]
            elif step[0] == "install":
                cmd = [os.path.join(self.bin, "mkinstall"), "--data-only", base]
            else:
                cmd = self.command(step, base)
            r = subprocess.run(cmd, capture_output=True, text=True, timeout=TIMEOUT, input=self.script(step),
                               env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
            if r.returncode != 0:
                return f"{' '.join(os.path.basename(c) for c in cmd[:2])}: {(r.stderr or r.stdout).strip()[-300:]}"
        return None


BOX = re.compile(r'^box "((?:[^"\\]|\\.)*)" "((?:[^"\\]|\\.)*)"')
SCREEN = re.compile(r'^(open|close) (\S+)(?: \((\S+)\))?')
# The program's own screens (the splash, the menus), which a script goes through to the writer's.
PROGRAM = "WINNR"


def run(tools, step, inst, env_extra=None):
    """The action's run: (exit status, the boxes it showed, its own failure lines, how many of the
    boxes came before the writer's screen closed: the first screen of a module library the script
    opened; None when it did not close)."""
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    env.update(env_extra or {})
    try:
        r = subprocess.run(tools.command(step, inst), env=env, capture_output=True, text=True, timeout=TIMEOUT,
                           errors="replace", input=tools.script(step))
    except subprocess.TimeoutExpired:
        return -1, [], ["(no end within %d s)" % TIMEOUT]
    boxes = []
    writer, closed_at = None, None
    for line in r.stdout.splitlines():
        if line.startswith("box: "):   # commit-check's and the bench's
            boxes.append(re.sub(r" \(at [A-Za-z0-9-]+\)$", "", line[5:]))
        elif m := BOX.match(line):     # winnr-drive's transcript
            boxes.append(m.group(2).replace("\\n", " ").replace('\\"', '"'))
        elif (m := SCREEN.match(line)) and closed_at is None:
            if m.group(1) == "open" and writer is None and m.group(3) and m.group(3) != PROGRAM:
                writer = m.group(2)
            elif m.group(1) == "close" and m.group(2) == writer:
                closed_at = len(boxes)
    lines = [re.sub(r"^(hrb010-bench|commit-check|winnr-drive): ", "", x.strip()) for x in r.stderr.splitlines()]
    return r.returncode, boxes, [x for x in lines if x and not x.startswith("winnr-drive: print job")], closed_at


def new_boxes(boxes, clean, closed_at=None):
    """The boxes a run showed that the run nothing fails does not show; with `closed_at`, the
    pair of those shown before the writer's screen closed and those shown after it."""
    left = collections.Counter(clean)
    out, after = [], []
    for i, b in enumerate(boxes):
        if left[b] > 0:
            left[b] -= 1
        else:
            (after if closed_at is not None and i >= closed_at else out).append(b)
    return (out, after) if closed_at is not None else out + after


# ---------------------------------------------------------------- the words of what was told

WORDS = {
    "full": ("ディスク容量不足", "空きがありません", "空きが足りません"),
    "in use": ("他のプログラムが使用中", "他のプログラムで現在の事業所が変更", "他のプログラムが起動または終了",
               "他のプログラムが事業所のデータを更新中"),
    "read-only": ("読取専用", "書き込み保護"),
    "damage": ("ｺｰﾄﾞ=92", "ｺｰﾄﾞ=39", "残高再集計", "復旧してください", "異常です"),
    "no data": ("該当のデータがありません", "事業所が選択されていません", "異業種どうし"),
}


# The words of a box that tells the change in, though something after it failed: the run is
# told done (its change must be in, and it is not made again).
DONE = ("は登録されました",)


def word_problems(told, err, kind=None, path=None):
    """What the words of the boxes told get wrong of the failure of `err` at a call of `kind` on
    `path`."""
    said = {kind for kind, words in WORDS.items() if any(w in t for t in told for w in words)}
    problems = []
    if err == "ENOSPC" and "full" not in said:
        problems.append("a full disk not told as full")
    wrong = sorted(said - ({"full"} if err == "ENOSPC" else set()))
    if wrong:
        problems.append(f"{err} told as {', '.join(wrong)}")
    if kind:
        problems += call_problems(told, err, kind, path)
    return problems


# The code each errno is told with; the line a code alone does not say (a full disk); the verbs
# of a read and of a write.
CODES = {"EIO": "95", "ENOSPC": "94", "EDQUOT": "94", "EACCES": "37", "EROFS": "37"}
# The line of each kind a code alone does not say (a full disk, the medium's full too: "保存装置
# (USB)等の空きが足りません。"; a folder or file that may not be read or written).
KIND_LINES = {"94": ("ディスク容量不足で続行出来ません", "空きが足りません", "空きがありません"),
              "37": ("読み書きができるか確認してください", "読取専用", "書き込み保護")}
READ_WORDS = ("読込", "読み込", "読めません", "ＲＥＡＤ")
WRITE_WORDS = ("書込", "書き込", "作成できません", "作成に失敗", "更新エラー", "更新に失敗", "更新出来", "更新できません",
               "削除できません", "削除エラー", "修正エラー")
WRITING_KINDS = ("write", "sync", "truncate", "rename", "unlink", "mkdir")


def labels():
    """The names messages give the data files, by file id, as the program's own tables hold them
    (common/company_files.cpp, common/failure_text.cpp)."""
    out = {}
    for src in ("common/company_files.cpp", "common/failure_text.cpp"):
        with open(os.path.join(TOP, src), encoding="utf-8") as f:
            text = f.read()
        for fid, label in re.findall(r'\{"([A-Z0-9 ]{4})", (?:O::\w+, \{[^}]*\}+, )?"([^"]+)"\}', text):
            out.setdefault(fid, label)
    return out


LABELS = labels()


def label_of_path(path):
    """The name messages give the file of `path` ("DATA/D0001MT.DAT-journal": "元帳データ"); None
    for a file they name by its own name."""
    name = os.path.basename(path or "")
    for tail in ("-journal", "-wal"):
        if name.endswith(tail):
            name = name[: -len(tail)]
    m = re.fullmatch(r"([A-Za-z])\d{4}([A-Za-z0-9]{1,3})\.(?:DAT|NEW)", name, re.I)
    if not m:
        return None
    return LABELS.get((m.group(1) + m.group(2)).upper().ljust(4))


def call_problems(told, err, kind, path):
    """Every box a failed call led to tells that call: the code of its errno (the first box
    without a code is wrong: 95 EIO, 94 ENOSPC, 37 EACCES), the line of its kind where the code alone does
    not say it (a full disk), its verb (a read never told as a write, a write never as a read)
    and its file (the file's name in messages or its own name; no other data file in its place)."""
    problems = []
    code = CODES.get(err)
    own = label_of_path(path)
    base = re.sub(r"-(journal|wal)$", "", os.path.basename(path or ""))
    for i, t in enumerate(told):
        # The code as every box gives it, or in the five digits some of the screens' own texts
        # give it in ("TMP280B-F 入出力エラー:00095").
        codes = {a or b for a, b in re.findall(r"ｺｰﾄﾞ=(\d\d)|:000(\d\d)", t)}
        # The first box tells the failure; a box without a code after it is the screen's answer
        # to the keys the user went on with ("日付が正しくありません。").
        if not codes:
            if i == 0:
                problems.append(f"{err} at a {kind} told with no code: {t[:80]}")
            continue
        if code and code not in codes:
            problems.append(f"{err} at a {kind} told with code {'/'.join(sorted(codes))}: {t[:80]}")
        lines = KIND_LINES.get(code)
        if lines and not any(w in t for w in lines):
            problems.append(f"{err} at a {kind} told without the line of its kind: {t[:80]}")
        if kind == "read" and any(w in t for w in WRITE_WORDS) and not any(w in t for w in READ_WORDS):
            problems.append(f"a failed read told as a write: {t[:80]}")
        if kind in WRITING_KINDS and any(w in t for w in READ_WORDS) and not any(w in t for w in WRITE_WORDS):
            problems.append(f"a failed {kind} told as a read: {t[:80]}")
        named = {label for label in set(LABELS.values()) if label in t}
        # A label inside a longer one ("消費税マスタ" in "消費税マスタ２") names the longer.
        named = {n for n in named if not any(n != m and n in m for m in named)}
        # A box may name the file by its own name (a work file by the name it is made for:
        # "D0002KM.NEW" as "D0002KM.DAT"), or by a shorter name of the same file's kind
        # ("会計リンクワーク（D0001PB.DAT）").
        names = {base.upper()} | ({base.upper()[:-4] + ".DAT"} if base.upper().endswith(".NEW") else set())
        by_name = base and any(n in t.upper() for n in names)
        if own and not by_name and not any(own in n or n in own for n in named):
            problems.append(f"a failed {kind} of {own} told " + (f"as of {', '.join(sorted(named))}" if named
                                                                   else "naming no file") + f": {t[:80]}")
    return problems


# ---------------------------------------------------------------- one run

class Action:
    def __init__(self, name, tools, work, kinds, errnos):
        self.name = name
        self.make_steps, self.step, self.what = ACTIONS[name]
        self.tools = tools
        self.base = os.path.join(work, name)
        self.work = work
        self.kinds = kinds
        self.errnos = errnos

    def prepare(self):
        """The installation, the run nothing fails, its calls: None, or why the action cannot be swept."""
        why = self.tools.make(self.make_steps, self.base)
        if why:
            return f"the installation is not made: {why}"
        self.before, fails = state(self.tools.check, "state", self.base)
        if fails:
            return f"before the run: {'; '.join(fails)}"
        self.records_before = records(self.tools, self.base)
        clean = self.base + "-clean"
        shutil.copytree(self.base, clean, symlinks=True)
        log = self.base + ".calls"
        status, self.clean_boxes, lines, _ = run(self.tools, self.step, clean, {
            "LD_PRELOAD": self.tools.shim, "HRB_FAIL_CALL": f"{','.join(self.kinds)}:{clean}#0", "HRB_FAIL_CALL_LOG": log})
        self.after, fails = state(self.tools.check, "state", clean)
        if status != 0 or fails:
            return f"the run nothing fails: {status} {' | '.join(self.clean_boxes + lines)[:300]} {'; '.join(fails)}"
        self.records_after = records(self.tools, clean)
        shutil.rmtree(clean)
        self.calls = collections.defaultdict(list)   # kind: the paths of its calls in their order
        with open(log, encoding="utf-8", errors="replace") as f:
            for line in f:
                parts = line.rstrip("\n").split(" ", 2)
                if len(parts) == 3:
                    self.calls[parts[1]].append(os.path.relpath(parts[2], clean))
        os.remove(log)
        return None

    def positions(self, every, per_kind, shift):
        """(kind, n, errno) of the runs: every `every`-th call of each kind, at most `per_kind` of
        them spread evenly over the kind's calls, both moved on by `shift`."""
        out = []
        for kind in self.kinds:
            count = len(self.calls.get(kind, []))
            ns = list(range(1 + shift % every, count + 1, every))
            if per_kind and len(ns) > per_kind:
                step = len(ns) / per_kind
                ns = [ns[min(len(ns) - 1, int(i * step) + shift % max(1, int(step)))] for i in range(per_kind)]
            for n in ns:
                # An open of a file that is there takes no room: a full disk fails only one that
                # makes its file.
                made = kind == "open" and os.path.exists(os.path.join(self.base, self.calls[kind][n - 1]))
                for err in (["EIO"] if kind in EIO_ONLY or made else self.errnos):
                    out.append((kind, n, err))
        return out

    def sweep_one(self, kind, n, err):
        inst = os.path.join(self.work, f"{self.name}-{kind}-{n}-{err}")
        shutil.copytree(self.base, inst, symlinks=True)
        log = inst + ".calls"
        try:
            return self._sweep_one(inst, log, kind, n, err)
        finally:
            shutil.rmtree(inst, ignore_errors=True)
            if os.path.exists(log):
                os.remove(log)

    def _sweep_one(self, inst, log, kind, n, err):
        status, boxes, lines, closed_at = run(self.tools, self.step, inst, {
            "LD_PRELOAD": self.tools.shim, "HRB_FAIL_CALL": f"{kind}:{inst}#{n}={err}", "HRB_FAIL_CALL_LOG": log})
        failed = ""
        with open(log, encoding="utf-8", errors="replace") as f:
            for line in f:
                if " FAILED " in line:
                    failed = os.path.relpath(line.split(" ", 2)[2].rsplit(" FAILED ", 1)[0], inst)
        path = failed or (self.calls[kind][n - 1] if n <= len(self.calls[kind]) else "?")
        result = {"action": self.name, "kind": kind, "n": n, "err": err, "path": path, "problems": []}
        # A position the run did not reach, or one in a step commit-check takes in a screen's
        # place (status 3), judges nothing of the writer.
        if not failed or (self.step[0] == "check" and status == 3):
            result["not reached"] = True
            return result
        problems = result["problems"]
        drive_run = self.step[0] == "drive"
        if drive_run and closed_at is not None:
            by_writer, after_writer = new_boxes(boxes, self.clean_boxes, closed_at)
        else:
            by_writer, after_writer = new_boxes(boxes, self.clean_boxes), []
        told = by_writer + after_writer
        said_done = status == 0 and not (drive_run and told)
        went_on = menu_after = False
        if drive_run and status == 0 and told:
            # The script went on after a box, as a user goes on after a failure told at a field,
            # and reached its end: done when the change is wholly in, the box a failure of that
            # field alone; a change not in is a failure told.
            objects, _ = state(self.tools.check, "state", inst)
            went_on = said_done = all(objects.get(k) == v for k, v in self.after.items())
        elif drive_run and after_writer and not by_writer:
            # The writer's screen closed having told nothing, and what was told came after it (the
            # menu's own read of the company as it shows it again): the writer's run is done when
            # its change is wholly in; the words of the boxes after it are still judged.
            objects, _ = state(self.tools.check, "state", inst)
            menu_after = said_done = all(objects.get(k) == v for k, v in self.after.items())
        told_done = any(w in t for t in told for w in DONE)
        if told_done:
            said_done = True
        if status == -1:
            problems.append("the run did not end")
        if not said_done and not told:
            problems.append("the run stopped and told nothing" + (f" ({' | '.join(lines)[:160]})" if lines else ""))
        neither = set()
        # ⑧ works in steps, each its own commit (a file's rebuild, the put-back, the aggregation,
        # the list entry): one told failed has made the steps before the call that failed, and the
        # account totals may lag the journal until a ⑧ ends (its aggregation is what works them),
        # but only while the company is known by that lag: its account master marked, which makes
        # it not whole (the save asks, the new year refuses, the start tells it) until a retry
        # ends whole.  Judged so where ⑧ changes the journal (records put back; over a whole
        # company it changes nothing, and its runs are held to the rule of every writer but the
        # mark): no finding but that lag, and the retry must end as one uninterrupted run.
        stepped = not said_done and self.name in STEPPED
        recovery_failed = not said_done and self.name in RECOVERIES + RESTARTS
        for verb in ("state", "start"):
            objects, fails = state(self.tools.check, verb, inst)
            if recovery_failed:
                fails = known_lag(fails)
            if stepped:
                problems += [f"{verb}: {x}" for x in fails]
                continue
            problems += [f"{verb}: {x}" for x in fails]
            half = compare(objects, self.before, self.after)
            neither |= {k for k in set(objects) | set(self.before) | set(self.after)
                        if objects.get(k) not in (self.before.get(k), self.after.get(k))}
            problems += [f"{verb}: {h}" for h in half]
            changed = [k for k in self.after if self.after.get(k) != self.before.get(k)]
            now_after = [k for k in changed if objects.get(k) == self.after.get(k)]
            if said_done and len(now_after) != len(changed):
                problems.append(f"{verb}: told done, but {' '.join(k for k in changed if k not in now_after)} as before the run")
            if not said_done:
                companies = [k for k in now_after if k.startswith("company ")]
                sets = [k for k in changed if k.startswith("set ")]
                if self.name == "save":
                    if companies and any(k not in now_after for k in sets):
                        problems.append(f"{verb}: told failed, the company stamped saved without its set in place")
                elif self.name.startswith("register"):
                    if companies and len(now_after) != len(changed):
                        problems.append(f"{verb}: told failed, the registration half made")
                elif now_after:
                    problems.append(f"{verb}: told failed, but {' '.join(now_after)} as after the run")
            if verb == "state" and neither:
                # Named record by record, before the start changes anything more.
                problems.append(("after a failed " + kind + ", records: " if kind in ("read", "lock", "open")
                                 else "records: ") + self.records_neither(inst))
        if told:
            # The line of totals left behind sends the user to ⑧ for what the failure left undone,
            # not for damage.
            judged = [t.replace(BEHIND, "").strip() for t in told] if self.name in RECOVERIES + RESTARTS else told
            problems += word_problems([t for t in judged if t], err, kind, path)
        # The retry of a run told failed, nothing failing now: the change made once (a run told
        # done is not made again: its change is in, as checked above).
        if not said_done:
            # A script that stopped left the program as a kill would, its running mark set (a user
            # would have closed it), and a failure told at the end leaves it set for a recovery at
            # the next start: the retry is of the change, not of the recovery.
            if drive_run and self.name not in RESTARTS:
                clear_running_mark(inst)
            r_status, r_boxes, r_lines, _ = run(self.tools, self.step, inst)
            objects, fails = state(self.tools.check, "start", inst)
            problems += [f"after the retry: {x}" for x in fails]
            r_told = new_boxes(r_boxes, self.clean_boxes)
            if stepped:
                # What the failed run made and told (records put back) is not told again: the retry
                # of ⑧ may end with its success where the one run ends with its plain end.
                r_told = [t for t in r_told if t not in RECOVERY_SUCCESS]
            if self.name in RESTARTS:
                r_told = [t for t in r_told if t != ABNORMAL]
            if self.name in RECOVERIES + RESTARTS:
                # The start before the retry tells the totals the failed run left behind.
                r_told = [t for t in r_told if t != BEHIND]
            if r_status != 0 or (drive_run and r_told):
                problems.append(f"the retry failed: {r_status} {' | '.join(r_told + r_lines)[:200]}")
            else:
                half = [k for k in set(self.after) | set(objects) if objects.get(k) != self.after.get(k)]
                if half:
                    problems.append("after the retry not as one run: " + " ".join(sorted(half)))
        else:
            objects, fails = state(self.tools.check, "start", inst)
            problems += [f"after a start: {x}" for x in fails]
        left = leftovers(inst)
        if left:
            problems.append("left over after the retry and a start: " + " ".join(left))
        result["told"] = (" | ".join(told) + (" (then done)" if went_on else " (after the writer, done)" if menu_after
                                              else " (told done)" if told_done else "")) if told else (
            "done" if said_done else "(nothing told)")
        return result

    def records_neither(self, inst):
        """The records neither as before nor as after the run; when there are none, the object is
        a mix of records as before and as after: those still as before are named."""
        now = records(self.tools, inst)
        keys = sorted(set(now) | set(self.records_before) | set(self.records_after))
        names = [k for k in keys if now.get(k) not in (self.records_before.get(k), self.records_after.get(k))]
        if not names:
            changed = [k for k in keys if self.records_before.get(k) != self.records_after.get(k)]
            behind = [k for k in changed if now.get(k) == self.records_before.get(k)]
            names = [f"{len(changed) - len(behind)} changed records as after, as before"] + behind
        return ", ".join(names[:6]) + (f" and {len(names) - 6} more" if len(names) > 6 else "")


def clear_running_mark(inst):
    """The running mark of the control file (CMK-RUN-FLAG, byte 131 of record 1) cleared."""
    path = os.path.join(inst, "DATA", "S0000CMK.DAT")
    if os.path.exists(path):
        with open(path, "r+b") as f:
            f.seek(131)
            f.write(b"0")


def records(tools, inst):
    r = subprocess.run([tools.check, "records", inst], capture_output=True, text=True)
    out = {}
    for line in r.stdout.splitlines():
        if not line.startswith("FAIL: ") and line.strip():
            key, _, value = line.rpartition(" ")
            out[key] = value
    return out


# ---------------------------------------------------------------- the sweep

def main():
    if len(sys.argv) < 2 or sys.argv[1] in ("-h", "--help"):
        print(__doc__.strip())
        sys.exit(0 if len(sys.argv) >= 2 else 2)
    if "--list" in sys.argv[1:]:
        for name, (_, _, what) in ACTIONS.items():
            print(f"{name:18s} {what}")
        return 0
    # A flag mistyped would otherwise be passed over and the whole sweep run in its place.
    valued = {"--shim", "--actions", "--kinds", "--errnos", "--every", "--per-kind", "--shift", "--jobs"}
    rest = sys.argv[2:]
    i = 0
    while i < len(rest):
        if rest[i] in valued and i + 1 < len(rest):
            i += 2
        elif rest[i] == "--verbose":
            i += 1
        else:
            print(f"fail_calls.py: unknown or incomplete argument {rest[i]} (--help says them)", file=sys.stderr)
            return 2
    bin_dir = os.path.abspath(sys.argv[1])
    shim = arg("--shim", os.path.join(os.path.dirname(bin_dir), "lib", "libhrb_fail_calls.so"))
    if not os.path.exists(shim):
        print(f"no failing-call shim at {shim} (build the target hrb_fail_calls, or give --shim)", file=sys.stderr)
        return 2
    names = arg("--actions", ",".join(ACTIONS)).split(",")
    unknown = [n for n in names if n not in ACTIONS]
    if unknown:
        print(f"no action {', '.join(unknown)} (--list names them)", file=sys.stderr)
        return 2
    kinds = arg("--kinds", ",".join(KINDS)).split(",")
    errnos = arg("--errnos", "EIO,ENOSPC").split(",")
    every = max(1, int(arg("--every", "1")))
    per_kind = int(arg("--per-kind", "0"))
    shift = int(arg("--shift", "0"))
    jobs = max(1, int(arg("--jobs", "4")))
    verbose = "--verbose" in sys.argv
    tools = Tools(bin_dir, shim)
    work = tempfile.mkdtemp(prefix="fail-calls-")
    out_lock = threading.Lock()

    def say(text):
        with out_lock:
            print(text, flush=True)

    told_table = collections.defaultdict(collections.Counter)
    figures = collections.OrderedDict((n, [0, 0, 0]) for n in names)   # runs, wrong, not reached
    unprepared = 0
    try:
        actions = [Action(n, tools, work, kinds, errnos) for n in names]
        with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
            prepared = dict(zip(names, pool.map(lambda a: a.prepare(), actions)))
            work_list = []
            for a in actions:
                if prepared[a.name]:
                    say(f"FAIL: {a.name}: {prepared[a.name]}")
                    unprepared += 1
                    continue
                ps = a.positions(every, per_kind, shift)
                counts = ", ".join(f"{k} {len(a.calls.get(k, []))}" for k in kinds if a.calls.get(k))
                say(f"{a.name}: {a.what}: calls {counts}; {len(ps)} runs")
                work_list += [(a, p) for p in ps]
            futures = [pool.submit(a.sweep_one, *p) for a, p in work_list]
            for f in concurrent.futures.as_completed(futures):
                try:
                    r = f.result()
                except Exception as e:   # a run the tools could not judge is a failure too
                    say(f"FAIL: a run could not be judged: {e!r}")
                    unprepared += 1
                    continue
                fig = figures[r["action"]]
                if r.get("not reached"):
                    fig[2] += 1
                    continue
                fig[0] += 1
                told_table[r["told"]][f"{r['kind']} {r['err']}"] += 1
                line = f"{r['action']} {r['kind']}#{r['n']} {r['path']} {r['err']}: {r['told'][:160]}"
                if r["problems"]:
                    fig[1] += 1
                    say(f"FAIL: {line}: {'; '.join(r['problems'])}")
                elif verbose:
                    say(line)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("\nWhat the runs told (each text, the calls and errnos that led to it):")
    for text, calls in sorted(told_table.items(), key=lambda kv: -sum(kv[1].values())):
        print(f"  {sum(calls.values()):4d}  {text[:200]}")
        print("        " + ", ".join(f"{c} x{k}" for c, k in sorted(calls.items())))
    print("\nBy action (runs, wrong, positions the run did not reach or the tool's own step met):")
    for name, (runs, wrong, missed) in figures.items():
        print(f"  {name:18s} {runs:5d} {wrong:5d} {missed:5d}")
    runs = sum(f[0] for f in figures.values())
    wrong = sum(f[1] for f in figures.values())
    print(f"\n{wrong} of {runs} runs left something half done, told it wrongly or did not end once retried"
          + (f"; {unprepared} actions or runs could not be swept" if unprepared else ""), flush=True)
    return 1 if wrong or unprepared else 0


if __name__ == "__main__":
    sys.exit(main())
