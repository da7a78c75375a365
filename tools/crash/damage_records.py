#!/usr/bin/env python3
"""Records damaged in the company's files, then the recovery and the work a user goes on with:
nothing whole may be lost, no run may end with a success box over a result that is not whole,
the books must equal the journal, and what a box tells the user to do must end whole.  Run by
hand:

usage: damage_records.py BIN_DIR [--files DJM,DKM,DMT,DTK,DTM,DFS,DKT,DKS,SLS,CMK,DKA,DTX,DGKS]
                         [--ways cut,short,garble,rekey,stored,line,opening,page,halves,slip-line,empty,two,two-files,
                                 another,
                                 emptied,size-0,not-a-store,removed]
                         [--runs pf6,pf4,pf3,start] [--then none,newyear,save,save8,remedy]
                         [--per-file N] [--seed S] [--jobs J] [--told] [--verbose] [--list]

The full sweep is --per-file 8 under two seeds (--seed 7, --seed 11), every file, way, run and
continuation; the default (--per-file 3) takes a few minutes.  --list prints the cases and ends;
--told prints under each wrong case the rest of its problems and the boxes it was told, and at the
end every box text with its count; --verbose the same counts, and keeps each case's installation
(DIR/damage-*/inst, about 5 MB each).

The installation is commit-check make DIR recovery (tools/crash/e2e_commits.cpp): company 1 with
600 postings of slips of one line, a slip of three lines, a bank account kept by two sub-accounts,
sticky notes (their slips' postings marked), a fixed-asset table with an asset on each of its codes and opening balances (現金's,
an account the user renamed 手許現金, and the sub-accounts'), company 2 listed beside it; then,
through the program's own screens, company 1's
statement cover, its consumption-tax return and its dairy settings stored, and the company saved
into E: (the earlier whole set the save and the registration meet).  For each file (the keyed
files the recovery rebuilds, the registration list its run rewrites, the control file it reads
(which the start makes again where its record cannot be used: back once it can, every other record
judged from then on), and the statement data, the consumption-tax master and the dairy-cattle master, which it does
not rebuild), N of its records (the account master's 現金 100000 and the sub-account 101001, the
journal's line 2 of the slip of three lines, and the list's first entry always among them) are
damaged on a fresh copy in each way, as a disk damages a record:
  - cut: the stored record cut short (to a random length; the control file to 100 bytes);
  - short: cut to the length a disk was found to leave (the fixed-asset master's first record to
    133 of its 190 bytes, the control file to 179 bytes: every field it holds read whole);
  - garble: two of its bytes outside its prime key changed (one in a field the recovery decides
    by: a code, a date, an amount, a closing date, an opening balance, when the record has one);
  - rekey: a byte of its prime key changed in the record, so that it says another key than the
    file's (every stored copy alike, the copies the journal's keys keep too);
  - stored: the key the file stores the record under changed, the record's bytes as they were
    (the row's key and the alternate keys' rows that name it: 現金 100000 stored as 100009);
  - line: the line digits of a posting's key changed in the record (the journal only);
  - opening: an account's opening balance made into bytes that do not decode (the account
    master's accounts only); the opening-balance screen (⑤ 科目開始残高) is then opened and closed
    without typing;
  - page: the record lost with a page its rebuild could not read, as the rebuild leaves it: no
    copy of it in any of the file's trees, the file's mark of records lost whose keys nobody knows
    set (the account master and the fixed-asset table); back once it is there again and the mark
    ended (⑧'s question whether it was registered again answered Yes);
  - halves: both postings of the posting's line (its pair's two halves) damaged alike, cut or
    stored under damaged keys (the journal only);
  - slip-line: both postings of one line of the slip of three lines cut, its other lines whole
    (the journal's line 2 of that slip);
  - empty: the fixed-asset table and master emptied, as a company registered from a set saved
    before it had fixed assets holds them (the table only, once): no damage, a run over it ends
    normally;
  - two: this record and another of the same file, each damaged in a way chosen among the four
    above (those of them --ways names, when it names any); two-files: this record and one of
    another file the recovery reads;
  - another: the list's entry holding another company's entry's bytes, its key and key tables as
    they were (the registration list only: under 0002 the entry of company 1, both then reading as
    company 1 and company 2 hidden); followed by ① 削除 of row 2 as the user answers it (はい to its
    questions), which must remove no file of either company, and, with --then remedy, judged by the
    entry after ① 再作成: under its number as its own company again.
  - emptied, size-0, not-a-store, removed: a company file damaged as a whole (every row deleted with
    the file a store all the same, cut to size 0, other bytes in its place, removed), each file in
    each way with a first run, and --per-file cases of each continuation of a file and a way drawn;
    whether what else the company holds names the file's records is the sweep's own judgement
    (whole_file_named): a file no store at all, the master beside its chart and journal, the chart
    beside postings, the journal beside the master's last slip number, the notes beside postings
    marked, the descriptions beside the models the company was made from, the table beside the
    assets, the assets beside this year's closing depreciation slip; what nothing names (the
    statement data, the tax master, the dairy cattle emptied or removed, the assets without a
    closing slip) is taken for a file not made yet, counted apart.
The files the recovery does not rebuild are then opened where a user reads them (the statements
hub's cover, the standard consumption-tax hub's final return, the dairy-cattle hub's settings),
and a damaged list entry is followed by choosing company 2 in ① 事業所選択・削除.
Then, each a winnr-drive run of the program: the first run (pf6 the data menu's ⑧ 残高再集計 and
its 復旧/集計 [F6], pf4 its 復旧 [F4], pf3 its 集計 [F3], start the start's own recovery after an
abnormal end: the control file's running mark set), a second ⑧ F6, what the user goes on with
(--then: none; newyear the new fiscal year, HRB220's F6 and the update, then ⑧; save the save ③
over the earlier set in E:, then the registration ② of what E: holds over the company; save8 the
same with ⑧'s own 保存 [F5]; remedy each remedy a box named followed through the screens it
names, then ⑧), and a start; after a remedy, the new year and ⑧ once more.  A line of which
nothing is left (a slip of one line both of whose postings are cut, or the slip-line way) is
followed to its remedy and, the slip-line way, to the new year over it too: each line the box
names typed again in the daily menu's ① 単行仕訳 as the slip had it, and ⑧'s question whether it
was typed again answered Yes.  The cases of the first three ways are made with each first run;
those of the other ways, and each continuation, with one first run each.  Every box is answered
with its default but that question.  Where a script written for the common path cannot go on (its
line fails while the program is at work), the run is made again from the files as they were
before it, as the user goes on: a box asked again after every answer (a medium asked for until
the right one is in) answered Cancel; company 1 chosen in ① while none is current (the start said
to choose one, or ⑧ is off); the program closed (quit) after a box that told why its screen does
not go on.  Judged after each:
  - every run ends as the program ends or as the user ends it, never by its script's failure while
    the program is at work (a mark it leaves set, say, is no outcome of the case), and every start
    goes on to a screen of its own (the splash and the menus, or the recovery), whatever it told
    first: a start that only tells, and stays or ends, locks the user out;
  - nothing whole lost: every record of every company file and system file but the damaged ones
    as it was (commit-check records), the postings and fixed assets above all;
  - no success box (正常終了) over a result that is not whole: after a run that said it, every
    record of before is there, the damaged ones back too (a record stored under another key back
    under its own, an opening balance decoding), and commit-check state reports nothing;
  - the books equal the journal and the opening balances balance (commit-check state) after a run
    that aggregated, unless a record the books need is still not back (an account set aside, the
    company master's record kept as it was, the list entry, the control file), or the run refused
    to aggregate and said why (an opening balance garbled into another figure, which no program can
    tell from a typed one, leaves the opening balances apart);
  - the last start does not run the recovery by itself again (a start that cannot mend a file
    tells once), and no box sends the user to ⑧ for a file ⑧ does not rebuild or for a record
    it has said it cannot restore;
  - a file the recovery does not rebuild, read where the user reads it: a record that does not
    read or lies under another key is told, nothing is written beside it (no fresh record), and
    the recovery is not advised;
  - the opening-balance screen opened and closed stores nothing over a balance that does not
    decode;
  - company 2 after its list entry's damage: chosen, or told why not, and no 正常終了 over it;
  - the new year refuses while the company is not whole (records not back, the state reporting a
    fault, the last ⑧ not ended normally), never "年度更新は正常終了しました" over it, and a refusal
    changes nothing; a new year that ran carries its closing year's books (commit-check state)
    and its first ⑧ loses nothing;
  - the save never replaces the whole set in E: with a company that is not whole without a box
    saying so; the registration of the whole set still works and gives the company as it was
    saved (records as a registration of the undamaged company gives them);
  - a remedy followed: its screens reachable as the box names them, then ⑧ and a start lose
    nothing and leave no refusal standing, and the new year runs over what they made whole (a
    line typed again counts as back once the journal holds its postings again, under a slip of
    its own) and refuses what they did not;
  - a whole file gone that the company's records name is judged by what is whole after the remedy
    the program names, not by the box alone: it is not back until every record of it is there
    again (a saved set registered again through ②, or the notes' and the table's records typed
    again on their screens); meanwhile no ⑧ says 正常終了 nor works the totals from it (the
    account master's records stay as they were), every ⑧ names a remedy that mends it, and no box
    sends the user to ⑧ for it.
Prints a line for each case that is wrong, then the counts by way and continuation; exits 1 when
any is wrong.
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
import time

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
    "DKA": ("D0001KA.DAT", (0, 1), [(1, 1)]),
    "DTX": ("D0001TX.DAT", (0, 2), []),
    "DGKS": ("D0001GKS.DAT", (0, 6), []),
}
# The company files the recovery rebuilds: advice to run it is right only for them.
REBUILT = ("DJM", "DKM", "DMT", "DTK", "DTM", "DFS", "DKT", "DKS")
# The company files it does not rebuild, each with the screen that reads it: the script, and the
# files that screen may write.
HUBS = {
    "DKA": ("open HRB150 HRB150\nwait 200\ntype GSLC 80\nkey Enter\nwait 200\nkey F12\nwait 200\nkey F12\nwait 200\nquit\n",
            ("DKA",)),
    "DTX": ("open HRB590.DLL HRB590\nwait 100\ntype GI-KIKAN-KB 1\nkey Enter\nwait 200\nkey F12\nwait 200\nquit\n",
            ("DTX", "DTX2", "DTX3")),
    "DGKS": ("open HRB440 HRB440\nwait 100\ntype GSLC 5\nkey Enter\nwait 100\nkey F12\nwait 100\nkey F12\nwait 100\nquit\n",
             ("DGKS",)),
}
# The ways a company file is damaged as a whole (whole_file_damage).
WHOLE_WAYS = ("emptied", "size-0", "not-a-store", "removed")
# The files whose records each first run answers for when it says it ended normally.
RUN_FILES = {
    "pf6": REBUILT + ("SLS",),
    "start": REBUILT + ("SLS",),
    "pf4": REBUILT,
    "pf3": ("DJM", "DKM", "DMT", "SLS"),
}
WAYS = ("cut", "short", "garble", "rekey", "stored", "line", "opening", "page", "halves", "slip-line", "empty", "two",
        "two-files", "another") + WHOLE_WAYS
# The lengths the short way cuts a file's record to (its first record).
SHORT = {"DKS": 133, "CMK": 179}
# The journal's line the slip-line way cuts: line 2 of the slip of three lines, its two postings.
SLIP_LINE = (b"000303020", b"100303020")
# The ways made once a file (of its first record chosen), whatever the record.
ONCE = ("slip-line", "empty")
# The ways made with every first run (the others with one each).
EVERY_RUN = ("cut", "short", "garble", "rekey")
# The ways a record of a pair is damaged in.
PAIR_WAYS = ("cut", "garble", "rekey", "stored")
THENS = ("none", "newyear", "save", "save8", "remedy")

SCRIPT_START = "start\nwait 5000\nwait 300\n"
SCRIPTS = {
    "pf6": SCRIPT_START + "key F4\nclick IMBTN8\nclick PF6\nwait 300\nquit\n",
    "pf4": SCRIPT_START + "key F4\nclick IMBTN8\nclick PF4\nwait 300\nquit\n",
    "pf3": SCRIPT_START + "key F4\nclick IMBTN8\nclick PF3\nwait 300\nquit\n",
    "start": SCRIPT_START + "quit\n",
    "again": SCRIPT_START + "quit\n",
    # The work a user goes on with, each screen opened as its menu opens it.
    "opening": "open HRB330 HRB330\nwait 100\nkey F12\nwait 100\nquit\n",
    "choose": "open HRB230.DLL HRB230\nwait 100\nshow DSPTBL\ntype GNO 2\nkey Enter\nwait 100\nquit\n",
    "delete": "open HRB230.DLL HRB230\nwait 100\nshow DSPTBL\nkey F4\ntype GNO 2\nkey Enter\nwait 100\nquit\n",
    "newyear": ("open HRB220.DLL HRB220\nwait 100\ntype GSLC 1\nkey Enter\ntype RKKBN 2\nkey Enter\ntype GRKBN 1\n"
                "key Enter\nkey F6\nwait 200\nquit\n"),
    "save": "open HRB250.DLL HRB250\nwait 100\nclick B-RUN\nwait 100\nshow L-MESS\nkey F12\nwait 100\nquit\n",
    "save8": ("open HRB290.DLL HRB290\nwait 100\nclick PF5\nwait 100\nclick B-RUN\nwait 100\nshow L-MESS\nkey F12\n"
              "wait 100\nkey F12\nwait 100\nquit\n"),
    "register": "open HRB240.DLL HRB240\nwait 100\nclick B-RUN\nwait 100\nshow L-MESS\nkey F12\nwait 100\nquit\n",
}
# The installation's own work before any damage, through the program's screens: the statement
# cover, the standard return's final return, the dairy settings, the save into E:.
PREPARE = [
    "open HRB150 HRB150\nwait 200\ntype GSLC 80\nkey Enter\ntype GKANA ﾔﾏﾀﾞ ﾀﾛｳ\nkey Enter\nkey F12\nwait 200\nkey F12\n"
    "wait 200\nquit\n",
    "open HRB590.DLL HRB590\nwait 100\ntype GI-KIKAN-KB 1\nkey Enter\nkey F2\nkey F12\nwait 200\nquit\n",
    "open HRB440 HRB440\nwait 100\ntype GSLC 5\nkey Enter\ntype GBIRGAK 50000\nkey Enter\ntype GFDMGAK 30000\nkey Enter\n"
    "type GFDMGAKN 32000\nkey Enter\ntype GSSCD 203\nkey Enter\ntype GTNENSU 0\nkey Enter\nwait 100\nkey F12\nwait 100\n"
    "quit\n",
    SCRIPTS["save"],
]
BOX = re.compile(r'^box "(?:[^"\\]|\\.)*" "((?:[^"\\]|\\.)*)"')
ANSWER = re.compile(r'^box ".*" style=\d+ -> (\w+)', re.M)
SUCCESS = "正常終了"
NEW_YEAR_DONE = "年度更新は正常終了しました"
RECOVERY_ADVISED = "残高再集計」で復旧"
MASTER_GIVEN_UP = ("事業所マスタは元のまま残しました", "事業所マスタ（D0001JM.DAT）が読めません（ｺｰﾄﾞ=92）。\rこのファイルは「⑧ 残高再集計」では復旧できません")
# A run that refused to aggregate, or told what it left set aside.
REFUSED = ("集計を行いません", "退避したまま", "退避しました")


def arg(name, default):
    return sys.argv[sys.argv.index(name) + 1] if name in sys.argv else default


class Tools:
    def __init__(self, bin_dir):
        self.drive = os.path.join(bin_dir, "winnr-drive")
        self.check = os.path.join(bin_dir, "commit-check")

    def run_script(self, inst, text, to_menus=False):
        """A winnr-drive run: (exit status, the boxes, whether the recovery screen opened, the
        script's own error, the transcript).  `to_menus`: a script that goes to the menus after
        the start; where the program ended abnormally before, its start recovers first, and the
        user ends the program there and starts it again (the boxes of both runs are told)."""
        if to_menus and text.startswith(SCRIPT_START) and running_mark(inst):
            first = self.run_script(inst, SCRIPTS["start"])
            if first[0] != 0 or first[3]:
                return first
            then = self.run_script(inst, text)
            return then[0], first[1] + then[1], then[2], then[3], first[4] + then[4]
        try:
            r = subprocess.run([self.drive, "--dir", inst, "-"], input=text, capture_output=True, text=True,
                               timeout=TIMEOUT, errors="replace", env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
        except subprocess.TimeoutExpired:
            return -1, ["(no end within %d s)" % TIMEOUT], False, "no end", ""
        lines = r.stdout.splitlines()
        boxes = [m.group(1).replace("\\n", "\r") for m in map(BOX.match, lines) if m]
        error = " / ".join(l for l in r.stderr.splitlines() if l.startswith("winnr-drive: line"))
        return r.returncode, boxes, any(l.startswith("open HRB290") for l in lines), error, r.stdout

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
    if not os.path.exists(os.path.join(inst, "DATA", name)):
        return []
    with keyed(inst, name) as db:
        return [bytes(r[0]) for r in db.execute("SELECT k0 FROM hrb_rec ORDER BY k0")]


def chosen(inst, fid, per_file, rng):
    keys = record_keys(inst, fid)
    always = {"DKM": [b"100000", b"101001"], "SLS": [b"0001"], "DMT": [SLIP_LINE[0]]}.get(fid, [])
    first = [k for k in always if k in keys]
    rest = [k for k in keys if k not in first]
    rng.shuffle(rest)
    return (first + sorted(rest[: max(0, per_file - len(first))]))[:per_file]


def applies(way, fid, k0):
    """Whether `way` is a damage of record `k0` of `fid`."""
    key = FILES[fid][1]
    if way in ("rekey", "stored", "two"):
        return key is not None
    if way in ("line", "halves"):
        return fid == "DMT"
    if way == "slip-line":
        return fid == "DMT" and k0 == SLIP_LINE[0]
    if way == "empty":
        return fid == "DKT"
    if way == "short":
        return fid in SHORT
    if way == "opening":
        return fid == "DKM"
    if way == "page":
        return fid in ("DKM", "DKT")
    if way == "another":
        return fid == "SLS"
    if way == "two-files":
        return fid in REBUILT + ("SLS",)
    if way in WHOLE_WAYS:
        return fid.startswith("D")
    return True


def new_digit(c, rng):
    return ord("0") + (c - ord("0") + 1 + rng.randrange(8)) % 10 if chr(c).isdigit() else ord("9")


def damaged_bytes(fid, d, way, rng):
    _, key, fields = FILES[fid]
    d = bytearray(d)
    if way == "cut":
        return bytes(d[: rng.randrange(1, len(d))]) if key else bytes(d[:100])
    if way == "short":
        return bytes(d[: SHORT[fid]])
    if way in ("rekey", "line"):
        at = key[0] + rng.randrange(key[1]) if way == "rekey" else 20 + rng.randrange(3)
        d[at] = new_digit(d[at], rng)
        return bytes(d)
    if way == "opening":
        # A digit nibble of the debit or the credit opening balance that is no digit.
        at = rng.choice((77, 83)) + rng.randrange(5)
        d[at] = (0xA + rng.randrange(6)) << 4 | (d[at] & 0x0F) if rng.randrange(2) else (d[at] & 0xF0) | (0xA + rng.randrange(6))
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


def decl_keys(db):
    """The file's keys as its declaration gives them: lists of (offset, length), the prime first."""
    (decl,) = db.execute("SELECT value FROM hrb_meta WHERE name = 'decl'").fetchone()
    return [[tuple(int(n) for n in seg.split("+")) for seg in part.partition("=")[2].split(",")]
            for part in decl.split()[1:]]


def with_prime(value, segments, prime, new):
    """An alternate key's bytes (or the record's concatenated alternate keys) with the prime key's
    segment in them made `new`."""
    out, at = bytearray(value), 0
    for seg in segments:
        if seg == prime:
            out[at: at + prime[1]] = new
        at += seg[1]
    return bytes(out)


def alternate_rows(db, keys, k0, d):
    """Of the record `k0` (its bytes `d`; `keys` the file's, decl_keys), each alternate key's tree
    and the rows of it that name the record: (table, its columns, the key's segments, the key the
    bytes give, the WHERE clause that picks the rows and its arguments)."""
    for n, segments in enumerate(keys[1:], start=1):
        table = f"hrb_key{n}"
        columns = [c[1] for c in db.execute(f"PRAGMA table_info({table})")]
        k = b"".join(d[o: o + length] for o, length in segments)
        where, args = ("k0 = ?", (k0,)) if "k0" in columns else ("k = ?", (k,))
        if "d" in columns:
            where, args = where + " AND d = ?", args + (d,)
        yield table, columns, segments, k, where, args


def restore_key(db, k0, rng):
    """The record stored under `k0` moved to another key no record has, its bytes as they were:
    the row's key, the alternate keys' rows that name it and the record's copy of its alternate
    keys.  The new key."""
    keys = decl_keys(db)
    prime = keys[0][0]
    taken = {bytes(r[0]) for r in db.execute("SELECT k0 FROM hrb_rec")}
    for _ in range(50):
        new = bytearray(k0)
        at = rng.randrange(len(new))
        new[at] = new_digit(new[at], rng)
        if bytes(new) not in taken:
            break
    else:
        return None
    new = bytes(new)
    d, kx = db.execute("SELECT d, kx FROM hrb_rec WHERE k0 = ?", (k0,)).fetchone()
    d, kx = bytes(d), bytes(kx)
    db.execute("BEGIN")
    alternates = [seg for k in keys[1:] for seg in k]
    db.execute("UPDATE hrb_rec SET k0 = ?, kx = ? WHERE k0 = ?", (new, with_prime(kx, alternates, prime, new), k0))
    for table, columns, segments, k, where, args in alternate_rows(db, keys, k0, d):
        if "k0" in columns:
            db.execute(f"UPDATE {table} SET k0 = ?, k = ? WHERE {where}", (new, with_prime(k, segments, prime, new)) + args)
        else:
            db.execute(f"UPDATE {table} SET k = ? WHERE {where}", (with_prime(k, segments, prime, new),) + args)
    db.execute("COMMIT")
    return new


def lost_with_a_page(db, k0):
    """The record `k0` gone as a page its rebuild could not read takes it: its row and every row
    of the alternate keys' trees that names it, the file's mark of records lost whose keys nobody
    knows set, as the rebuild leaves them.  Its bytes before."""
    (d,) = db.execute("SELECT d FROM hrb_rec WHERE k0 = ?", (k0,)).fetchone()
    d = bytes(d)
    db.execute("BEGIN")
    db.execute("DELETE FROM hrb_rec WHERE k0 = ?", (k0,))
    for table, _, _, _, where, args in alternate_rows(db, decl_keys(db), k0, d):
        db.execute(f"DELETE FROM {table} WHERE {where}", args)
    db.execute("INSERT OR REPLACE INTO hrb_meta(name, value) VALUES('lost', '1')")
    db.execute("COMMIT")
    return d


def lost_mark(inst, fid):
    """Whether the file `fid` holds its mark of records lost whose keys nobody knows (a file that
    does not read: held, nothing says it ended)."""
    try:
        with keyed(inst, FILES[fid][0]) as db:
            return db.execute("SELECT 1 FROM hrb_meta WHERE name = 'lost'").fetchone() is not None
    except sqlite3.Error:
        return True


# ---------------------------------------------------------------- whole files

def whole_file_damage(inst, fid, way):
    """The company file `fid` damaged as a whole, as a disk or a careless copy leaves it: every row
    deleted with the file a store all the same (emptied), cut to size 0, other bytes in its place
    (not-a-store), or removed."""
    path = os.path.join(inst, "DATA", FILES[fid][0])
    if way == "emptied":
        with keyed(inst, FILES[fid][0]) as db:
            db.execute("BEGIN")
            for (table,) in db.execute("SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'hrb_%'").fetchall():
                if table == "hrb_rec" or table.startswith("hrb_key"):
                    db.execute(f"DELETE FROM {table}")
            db.execute("COMMIT")
    elif way == "size-0":
        open(path, "wb").close()
    elif way == "not-a-store":
        with open(path, "wb") as f:
            f.write("これは事業所のデータではありません\r\n".encode("cp932") * 40)
    elif way == "removed":
        os.remove(path)


def whole_file_named(inst, fid, way):
    """Whether what else the company holds (in `inst`, before the damage) says the file `fid`
    held records, as a careful user would see it, so that a program can tell it is gone: a file
    that is no store at all always; the company master while its chart or journal is there; the
    chart while the journal holds postings; the journal while the master gives a last slip
    number; the sticky notes while a posting carries the note mark; the descriptions while the
    models the company was made from hold some (no screen takes one out); the fixed-asset table
    while the fixed assets hold one; the fixed assets while the journal holds this year's closing
    depreciation slip.  The statement data, the tax master and the dairy cattle, made by their own
    screens on first use, nothing names: a file of them emptied or removed is one not made yet."""
    if way in ("size-0", "not-a-store"):
        return True
    if fid == "DJM":
        return bool(record_keys(inst, "DKM") or record_keys(inst, "DMT"))
    if fid == "DKM":
        return bool(record_keys(inst, "DMT"))
    if fid == "DMT":
        master = original(inst, "DJM", b"1") or b""
        return master[417:422].strip(b"0 ") != b""
    if fid == "DFS":
        with keyed(inst, FILES["DMT"][0]) as db:
            return db.execute("SELECT 1 FROM hrb_rec WHERE substr(d, 93, 1) = X'31' LIMIT 1").fetchone() is not None
    if fid in ("DTM", "DTK"):
        model = "S0000T1.DAT" if fid == "DTM" else "S0000T2%s.DAT" % chr((original(inst, "DJM", b"1") or b"1" * 459)[458])
        with keyed(inst, model) as db:
            return db.execute("SELECT 1 FROM hrb_rec LIMIT 1").fetchone() is not None and bool(record_keys(inst, "DKM"))
    if fid == "DKT":
        return bool(record_keys(inst, "DKS"))
    if fid == "DKS":
        marker = os.path.join(inst, "DATA", "D0001KSJ.DAT")
        if not os.path.exists(marker):
            return False
        with sqlite3.connect(marker) as db:
            row = db.execute("SELECT d FROM hrb_rec LIMIT 1").fetchone()
        slip = bytes(row[0])[1:6] if row else b""
        return any(k[1:6] == slip for k in record_keys(inst, "DMT"))
    return False


# What sends the user to a saved set registered again, and to ⑧ (which mends no whole file gone).
SAVED_SET_NAMED = "「② 事業所登録」で登録し直して"
# The remedies of their own screens that mend the sticky notes' and the table's records typed again.
TYPED_ON_THEIR_SCREEN = {"DFS": "付箋のメモを入力し直して", "DKT": "「⑦ 固定資産テーブル保守」でテーブルを登録し直して"}


def whole_file_told(damages, backs, boxes, recovered):
    """What is wrong with what a run told of a whole file gone that the company's records name and
    that is not back (empty: nothing): a box that sends the user to ⑧ for the file, which no
    rebuild brings back; a ⑧ that names no remedy that mends it (a saved set registered again, or
    for the notes and the table their screens)."""
    out = []
    for d, back in zip(damages, backs):
        if d.way not in WHOLE_WAYS or back or not d.named:
            continue
        label = LABELS.get(d.fid, "")
        for b in boxes:
            if RECOVERY_ADVISED in b and label in b:
                out.append(f"the recovery advised for {d.fid} {d.way}, which it cannot mend: " + b[:120].replace("\r", " "))
        remedies = (SAVED_SET_NAMED,) + ((TYPED_ON_THEIR_SCREEN[d.fid],) if d.fid in TYPED_ON_THEIR_SCREEN else ())
        if recovered and not any(r in b for b in boxes for r in remedies):
            out.append(f"⑧ over {d.fid} {d.way} named nothing that mends it (told: {'; '.join(boxes)[:160]})".replace("\r", " "))
    return out


# How the boxes name the company files.
LABELS = {"DJM": "事業所マスタ", "DKM": "科目マスタ", "DMT": "元帳データ", "DTK": "科目別摘要マスタ", "DTM": "摘要マスタ",
          "DFS": "付箋データ", "DKT": "固定資産テーブル", "DKS": "固定資産マスタ", "DKA": "青色申告決算データ", "DTX": "消費税マスタ",
          "DGKS": "乳用牛マスタ"}


def whole_file_cases(base, fids, ways, runs, thens, per_file, rng):
    """The cases of the whole-file ways (as make_cases gives them): each company file in each way
    with a first run, then `per_file` cases of each continuation, each of a file and a way drawn."""
    whole = [w for w in ways if w in WHOLE_WAYS]
    files = [f for f in fids if whole and applies(whole[0], f, b"")]
    cases = []
    if "none" in thens:
        cases += [(way, [(fid, b"", way)], rng.choice(runs), "none") for fid in files for way in whole]
    for then in thens:
        # A file the recovery does not rebuild is no part of the new year's books.
        able = [f for f in files if then != "newyear" or f not in HUBS]
        for _ in range(per_file if then != "none" and able else 0):
            way = rng.choice(whole)
            cases.append((way, [(rng.choice(able), b"", way)], rng.choice(runs), then))
    return cases


class Damage:
    """One damaged record: how the records are named, and whether it is back."""

    def __init__(self, fid, k0, way):
        self.fid, self.k0, self.way = fid, k0, way
        self.name = record_name(fid, k0)
        self.shadowed = None    # the record a re-keyed record's bytes name now
        self.stored_as = None   # the key a record stored under another key is under
        self.before = None      # its bytes before the damage
        self.garbled = None     # and after it (the ways that change them)
        self.also = []          # the names of the other records the damage took (empty: the files emptied)
        self.retyped = False    # a posting of a line of which nothing was left, the line typed again
        self.named = True       # a whole file damaged: whether what else the company holds names its records
        if way in WHOLE_WAYS:
            self.name = f"company 1 {fid} (the file)"

    def make(self, inst, rng):
        name, key, _ = FILES[self.fid]
        if self.way in WHOLE_WAYS:
            self.also = [record_name(self.fid, k) for k in record_keys(inst, self.fid)]
            self.named = whole_file_named(inst, self.fid, self.way)
            whole_file_damage(inst, self.fid, self.way)
            return
        if self.way == "empty":
            # The table and the master emptied, every tree of them: no records, no damage.
            for fid in ("DKT", "DKS"):
                self.also += [record_name(fid, k) for k in record_keys(inst, fid)]
                whole_file_damage(inst, fid, "emptied")
            return
        if self.way == "page":
            with keyed(inst, name) as db:
                self.before = lost_with_a_page(db, self.k0)
            return
        if key is None:
            path = os.path.join(inst, "DATA", name)
            with open(path, "rb") as f:
                d = f.read()
            with open(path, "wb") as f:
                f.write(damaged_bytes(self.fid, d[:256], self.way, rng) + (d[256:] if self.way not in ("cut", "short") else b""))
            return
        with keyed(inst, name) as db:
            (before,) = db.execute("SELECT d FROM hrb_rec WHERE k0 = ?", (self.k0,)).fetchone()
            self.before = bytes(before)
            if self.way == "stored":
                self.stored_as = restore_key(db, self.k0, rng)
                return
            after = self.garbled = another_entry(db, self.k0) if self.way == "another" else \
                damaged_bytes(self.fid, before, self.way, rng)
            db.execute("BEGIN")
            db.execute("UPDATE hrb_rec SET d = ? WHERE k0 = ?", (after, self.k0))
            for (table,) in db.execute("SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'hrb_key%'").fetchall():
                if any(c[1] == "d" for c in db.execute(f"PRAGMA table_info({table})")):
                    db.execute(f"UPDATE {table} SET d = ? WHERE d = ?", (after, before))
            db.execute("COMMIT")
        said = after[key[0]: key[0] + key[1]]
        if len(said) == key[1] and said != self.k0:
            self.shadowed = record_name(self.fid, said)

    def stored(self, inst):
        """The record's bytes as the file stores them under its key now (None: not there, or
        not read, or the damaged record still under the key it was moved to; a record of the
        user's own typed under that key, as advice naming both keys asks, is no such record)."""
        name = FILES[self.fid][0]
        try:
            with keyed(inst, name) as db:
                row = db.execute("SELECT d FROM hrb_rec WHERE k0 = ?", (self.k0,)).fetchone()
                moved = self.stored_as and db.execute("SELECT 1 FROM hrb_rec WHERE k0 = ? AND d = ?",
                                                      (self.stored_as, self.before)).fetchone()
        except sqlite3.Error:
            return None
        return None if row is None or moved else bytes(row[0])

    def is_back(self, inst, records):
        if self.way == "empty":
            return True         # nothing to bring back: an empty table is no damage
        if self.way in WHOLE_WAYS:
            # What nothing of the company names is a file not made yet to every program: no fault of
            # theirs.  Else back once every record of the file is there again.
            return not self.named or all(n in records for n in self.also)
        if self.retyped:
            return self.held_again(inst)
        if self.fid == "CMK":
            return control_usable(inst)
        if self.name not in records:
            return False
        if self.way == "stored":
            return self.stored(inst) is not None
        if self.way == "opening":
            d = self.stored(inst)
            return d is not None and decodes(d[77:83]) and decodes(d[83:89])
        if self.way == "page":
            return not lost_mark(inst, self.fid)
        if self.way == "another":
            # Under its number as its own company again: its number, code and name.
            d = self.stored(inst)
            return d is not None and all(d[a:b] == self.before[a:b] for a, b in ((1, 5), (5, 11), (110, 150)))
        return True


    def held_again(self, inst):
        """Whether the journal holds the posting again under a slip of its own, as its line was
        typed again: on its side, with its account, date, counter account and amount."""
        d = self.before
        same = lambda r: r[14:15] == d[14:15] and r[0:14] == d[0:14] and r[26:38] == d[26:38]
        try:
            with keyed(inst, FILES["DMT"][0]) as db:
                return any(same(bytes(r[0])) for r in db.execute("SELECT d FROM hrb_rec WHERE k0 != ?", (self.k0,)))
        except sqlite3.Error:
            return False


def another_entry(db, k0):
    """The bytes of the list's company entry before `k0` in key order (the last before the first:
    row_after the other way round; a free entry names no company, and is passed over); `k0`'s own
    when there is none."""
    rows = [(bytes(k), bytes(d)) for k, d in db.execute("SELECT k0, d FROM hrb_rec ORDER BY k0")]
    at = [k for k, _ in rows].index(k0)
    for k, d in rows[:at][::-1] + rows[at + 1:][::-1]:
        if d[157:158] != b"1":
            return d
    return rows[at][1]


def company_files(inst):
    """The names of the companies' data files (D0001JM.DAT ...) in the data folder."""
    return {n.upper() for n in os.listdir(os.path.join(inst, "DATA")) if re.fullmatch(r"D\d{4}\w*\.DAT", n, re.I)}


def decodes(packed):
    nibbles = [n for b in packed for n in (b >> 4, b & 0x0F)]
    return len(packed) > 0 and all(n <= 9 for n in nibbles[:-1]) and nibbles[-1] in (0xC, 0xD, 0xF)


def starts_go_on(transcript):
    """Whether every start of a transcript went on to a screen of its own (the splash and the menus,
    or the recovery), whatever it told first (the transcript of a start that recovered and of the
    run after it holds two): a start that only tells and stays, or ends, with no screen opened
    locks the user out."""
    starts = ("\n" + transcript).split("\nopen WINNR ")[1:]
    return bool(starts) and all(re.search(r"^open (?!WINNR )", start, re.M) for start in starts)


# A start that made the control file again without its company tells the user to choose one.
CHOOSE_ASKED = "「① 事業所選択・削除」で事業所を選んでください"
CHOOSE_FIRST = "key F4\nwait 100\nclick IMBTN1\nwait 200\nexpect-screen HRB230\ntype GNO 1\nkey Enter\nwait 200\n"
FAILED_LINE = re.compile(r"winnr-drive: line (\d+): ([^/]*)")
# The failures of a line whose screen or control is not there as the script expects (what the
# user met instead told in a box), never an expect that did not hold.
NOT_THERE = ("no screen is active", "has no control", "does not take the focus", "cannot be clicked", "did nothing",
             "has no item")


def as_the_user_goes_on(tools, inst, script, to_menus=False):
    """A winnr-drive run of `script` (Tools.run_script) as the user goes on where the script,
    written for the common path, cannot: its line fails while the program is at work.  The run is
    then made again from the files as they were before it, as the user makes it: a box asked
    again after every answer (a medium asked for until the right one is in) answered Cancel; the
    company chosen in ① (company 1) once the start has said to choose one, then the script; after a
    box that told why the screen does not go on, the program closed there (quit).  A run stopped
    with nothing told is left as it ended, as is one whose program had ended by itself (judged by
    that end).  The run's answer, whether the company was chosen (which writes its master, its
    list entry and the control file), and how the user went on ("cancel", "choose", "close", each
    with the failure of the script's line it went on from)."""
    chose, went_on = False, []
    keep = tempfile.mkdtemp(prefix="before-", dir=os.path.dirname(inst))
    for part in ("DATA", "drives"):
        shutil.copytree(os.path.join(inst, part), os.path.join(keep, part), symlinks=True)
    try:
        run = tools.run_script(inst, script, to_menus)
        for _ in range(3):
            status, boxes, _, error, transcript = run
            failed = FAILED_LINE.findall(error)
            if not failed or status < 0 or not still_running(transcript):
                break
            lines = script.splitlines(keepends=True)
            at, why = int(failed[-1][0]) - 1, failed[-1][1]
            if why.startswith(("the box \"", "the dialog \"")):
                script = "".join(lines[:at]) + "answer CANCEL\n" + "".join(lines[at:])
                went_on.append(("cancel", why.strip()))
            elif (any(CHOOSE_ASKED in b for b in boxes) or "click IMBTN8 did nothing" in error) and \
                    CHOOSE_FIRST not in script and script.startswith(SCRIPT_START):
                # ⑧ is off while no company is current (the control file's was lost, or names one
                # without files): the user chooses the company first.
                script = SCRIPT_START + CHOOSE_FIRST + script[len(SCRIPT_START):]
                chose = True
                went_on.append(("choose", why.strip()))
            elif "open HRB240-DOUBLE" in transcript:
                break     # the registration's question which company it goes over: registration() answers it
            elif boxes and any(n in why for n in NOT_THERE):
                # Where the user's path first left the script's: the line that did nothing, or the one that stopped.
                script = "".join(lines[: int(failed[0][0]) - 1]) + "quit\n"
                went_on.append(("close", why.strip()))
            else:
                break
            for part in ("DATA", "drives"):
                shutil.rmtree(os.path.join(inst, part))
                shutil.copytree(os.path.join(keep, part), os.path.join(inst, part), symlinks=True)
            run = tools.run_script(inst, script, to_menus)
        return run + (chose, went_on)
    finally:
        shutil.rmtree(keep, ignore_errors=True)


def still_running(transcript):
    """Whether a screen the run opened was still open at its end: neither the program nor the user
    (the script's quit) ended it."""
    shown = []
    for line in transcript.splitlines():
        if m := re.match(r"open (\S+) \(", line):
            shown.append(m.group(1))
        elif (m := re.match(r"close (\S+)$", line)) and m.group(1) in shown:
            del shown[len(shown) - 1 - shown[::-1].index(m.group(1))]
    return bool(shown)


def recovery_step(step):
    return step in ("pf6", "pf4", "pf3", "start", "again")


def running_mark(inst):
    with open(os.path.join(inst, "DATA", "S0000CMK.DAT"), "rb") as f:
        b = f.read()
    return len(b) > 131 and b[131:132] == b"1"


def control_usable(inst):
    """Whether the control file's record 1 can be used again (as the start and mkinstall make it
    again): a whole record whose company number is four digits or blank."""
    with open(os.path.join(inst, "DATA", "S0000CMK.DAT"), "rb") as f:
        b = f.read(256)
    number = b[3:7]
    return len(b) == 256 and b.strip(b"\0") != b"" and (number.isdigit() or number == b"    ")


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


def lost_or_changed(before, after, damaged, unread=(), may_change=()):
    """The records of before that are not in after as they were; none of a file that does not
    read (`unread`: prefixes of the keys), which the reading of records stops at, nor a change of
    a record of a file a step may write (`may_change`: prefixes)."""
    out = []
    for key, value in before.items():
        if key in damaged or any(key.startswith(u) for u in unread):
            continue
        if key not in after:
            out.append(f"{key} lost")
        elif after[key] != value and not any(key.startswith(m) for m in may_change):
            out.append(f"{key} changed")
    return out


def told_fails(fid, back, fails, rebuilt, whole=False):
    """The FAIL lines of commit-check state that the damage explains: while its record is not
    back, those of the file it is in or of what needs it (of a whole file gone, every one: the
    books are worked from it); before any run rebuilt the files, a file that does not read."""
    allowed = [f for f in fails if not rebuilt and "does not open or read" in f]
    if back:
        return allowed
    if whole:
        return fails
    if fid in HUBS:
        return allowed + [f for f in fails if fail_file(f) == fid]
    if fid in ("CMK", "DJM", "SLS"):
        return fails
    # A rebuild of the chart or the journal that set a record aside leaves the account totals
    # marked behind the journal until an aggregation ends, which the record not back refuses.
    behind = [f for f in fails if "its totals are marked behind its journal" in f]
    if fid == "DKM":
        return allowed + behind + [f for f in fails if "books disagree (finding 2" in f or "opening balances do not balance" in f]
    if fid == "DMT":
        return allowed + behind
    return allowed


def fail_file(fail):
    """The file a FAIL line of commit-check state is about (its id), or None."""
    m = re.search(r"([DS])\d{4}(\w+)\.DAT", fail)
    if m:
        return m.group(1) + m.group(2)
    if "list entry" in fail or "listed" in fail:
        return "SLS"
    return None


def unread_files(fails, damages, backs):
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
    for d, back in zip(damages, backs):
        if d.fid == "SLS" and not back:
            out.append("company ")
        if d.fid == "CMK" and not back:
            out.append("")
    return out


def steps_of(damages, first, then):
    """The runs of a case, in order."""
    own = []
    fids = {d.fid for d in damages}
    own += [f"hub:{f}" for f in HUBS if f in fids]
    if any(d.way == "opening" for d in damages):
        own.append("opening")
    tail = {"none": [], "newyear": ["newyear", "pf6"], "save": ["save", "register"], "save8": ["save8", "register"],
            "remedy": ["remedy", "pf6"]}[then]
    if "SLS" in fids:
        tail = ["choose"] + tail
    if any(d.way == "another" for d in damages):
        tail = ["delete"] + tail
    # A remedy followed goes on to the new year after the start, and ⑧ over the year it made.
    return [first] + own + ["pf6"] + tail + ["again"] + (["newyear", "pf6"] if then == "remedy" else [])


class Case:
    """The runs of one case and what they found."""

    def __init__(self, tools, base, ref, damages, first, then, rng):
        self.tools, self.base, self.ref = tools, base, ref
        self.damages, self.first, self.then, self.rng = damages, first, then, rng
        self.problems, self.told = [], []
        self.last_recovery = []    # the boxes of the last ⑧ or start that ran the recovery
        self.followed, self.unfollowed = [], []   # the remedies followed, and those named but not
        self.new_year = None       # after a remedy: whether the new year then ran ("ran") or refused
        self.went_on = []          # the runs made again as the user goes on (as_the_user_goes_on)
        self.files_before = set()  # the companies' data files before the step (company_files)

    def wrong(self, step, text):
        self.problems.append(f"after {step}: {text}")

    def names_garbled_asset(self, text):
        """A refusal of the new year naming a fixed asset whose garbled fields its year cannot work
        on (a useful life no rate table holds: "耐用年数の入力に誤りが有ります！！　資産コード：205-0001"): the
        damage told where the year needs the record, by its code.  The recovery rebuilds records,
        not the values they hold, so the company is whole by its judgement."""
        for d in self.damages:
            if d.fid == "DKS" and d.way == "garble":
                k = d.k0.decode("ascii", "replace")
                if f"{k[:3]}-{k[3:7]}" in text:
                    return True
        return False

    def run(self, work):
        inst = os.path.join(work, "inst")
        shutil.copytree(self.base, inst, symlinks=True)
        before, _ = self.tools.lines("records", inst)
        for d in self.damages:
            d.make(inst, self.rng)
        damaged = {d.name for d in self.damages} | {n for d in self.damages for n in d.also}
        shadowed = [d.shadowed for d in self.damages if d.shadowed]
        rebuilt = False
        chose = False         # company 1 chosen before a run, the control file having named none
        ended = True          # the run before ended as the program ends (a script that stopped did not)
        may_change = []       # prefixes of records a step wrote as it may
        told_openings = False
        rebased = False
        master_given_up = False   # a box has said the recovery cannot restore the company master
        steps = steps_of(self.damages, self.first, self.then)
        for step_no, step in enumerate(steps):
            if step == "start":
                set_running_mark(inst)
            if step == "remedy":
                scripts, self.followed, self.unfollowed = remedies(self.told, self.damages, self.base, inst)
                if not scripts and not self.followed:
                    if any(d.way == "another" and not d.is_back(inst, self.tools.lines("records", inst)[0]) for d in self.damages):
                        self.wrong(step, "no box named a remedy for a list entry that names another company")
                    break     # nothing named a remedy the sweep follows: the case ends with its runs
            elif step.startswith("hub:"):
                scripts = [HUBS[step[4:]][0]]
            else:
                scripts = [SCRIPTS[step]]
            pre, _ = self.tools.lines("records", inst)
            pre_state, pre_fails = self.tools.lines("state", inst)
            backs_pre = [rebased and d.fid != "SLS" or d.is_back(inst, pre) for d in self.damages]
            if step == "delete" and all(back for d, back in zip(self.damages, backs_pre) if d.way == "another"):
                continue      # the list whole again: a deletion would delete company 2 as asked
            self.files_before = company_files(inst)
            writes = step_writes(step)
            status, boxes, recovered, error, last_transcript = 0, [], False, "", ""
            for script in scripts:
                run = as_the_user_goes_on(self.tools, inst, script, to_menus=not recovery_step(step))
                self.went_on += run[6]
                if run[5] and not chose:
                    # Chosen once, the company's master and list entry stay as the choice wrote them.
                    chose = True
                    may_change += step_writes("choose1")
                if "click B-RUN" in script and "HRB240" in script:
                    run = registration(self.tools, inst, script, run)
                if script == TYPED_AGAIN:
                    run = typed_again(self.tools, inst, script, run)
                if script == SCRIPTS["delete"]:
                    run = deleted_as_asked(self.tools, inst, script, run)
                status, boxes, recovered, error, last_transcript = run[0], boxes + run[1], run[2], run[3], run[4]
                # A start the user makes goes on to a screen of its own, whatever it tells or
                # recovers first: one that only tells, and stays or ends, locks the user out (the
                # program's own end, not the script's, judges it).
                if script.startswith(SCRIPT_START) and status >= 0 and not starts_go_on(run[4]):
                    told = [b for b in run[1] if b]
                    self.wrong(step, "the start opened no screen, the user locked out" +
                               (f" (told: {told[-1][:120]})" if told else "").replace("\r", " "))
                if error or status != 0:
                    break
            self.told += boxes
            if step == "newyear" and "remedy" in steps[:step_no]:
                self.new_year = "ran" if any(NEW_YEAR_DONE in b for b in boxes) else "refused"
            records, record_fails = self.tools.lines("records", inst)
            st, fails = self.tools.lines("state", inst)
            backs = [rebased and d.fid != "SLS" or d.is_back(inst, records) for d in self.damages]
            for p in whole_file_told(self.damages, backs, boxes, recovered and recovery_step(step)):
                self.wrong(step, p)
            unread = unread_files(record_fails, self.damages, backs)
            if step == "remedy":
                # Judged by what is whole after the remedy, not by its box.
                for d, back in zip(self.damages, backs):
                    if d.way == "another" and not back:
                        self.wrong(step, f"{d.name} names another company still after {', '.join(self.followed)}")
            # The last slip number the master and the list entry are read with is the journal's:
            # a posting under a key of another slip moves it while it is not back.
            last_slip = [] if all(back for d, back in zip(self.damages, backs) if d.fid == "DMT") else \
                ["company 1 DJM ", "system S0000LS.DAT 30303031"]
            # A line of which nothing is left takes its amounts out of its accounts' totals.
            if any(d.way == "cut" and not back for d, back in zip(self.damages, backs) if d.fid == "DMT" and len(self.damages) > 1):
                last_slip.append("company 1 DKM ")
            gone = [g for g in lost_or_changed(before, records, damaged, unread, may_change + writes + last_slip)
                    if not any(g.startswith(s + " ") for s in shadowed)]
            if recovery_step(step):
                rebuilt = rebuilt or (recovered and step != "pf3")
                if recovered:
                    self.last_recovery = boxes
                told_openings = told_openings or any("期首残高" in b for b in boxes) or \
                    any(d.fid == "DKM" and d.way == "garble" for d in self.damages)
                self.judge_recovery(step, step_no, steps, boxes, fails, backs, gone, rebuilt, told_openings, recovered,
                                    ended, unread)
            else:
                # The new year and the registration put other files in place: judged by their own.
                for p in gone if step not in ("newyear", "register") else []:
                    self.wrong(step, p)
                not_whole = not_whole_reasons(self.damages, backs_pre, [f for f in pre_fails if not (
                    "opening balances do not balance" in f and told_openings)], self.last_recovery)
                # Opening balances apart (a garbled figure no program can tell) are a reason to
                # refuse, though no fault of the recovery's.
                self.apart = any("opening balances do not balance" in f for f in pre_fails)
                if self.judge_work(step, inst, boxes, error, pre, backs_pre, records, pre_state, pre_fails, st, fails,
                                   not_whole) == "rebase":
                    # The company is another from here on (a new year, a set registered): judged
                    # by itself; another company's list entry damaged before is still the same.
                    before, damaged, shadowed, may_change, rebased = records, set(), [], [], True
                else:
                    may_change += writes
            for b in boxes:
                if RECOVERY_ADVISED in b and all(d.fid not in REBUILT for d in self.damages):
                    self.wrong(step, f"the recovery advised for {self.damages[0].fid}: {b[:80]}")
                elif RECOVERY_ADVISED in b and "事業所マスタ" in b and master_given_up and step != "again":
                    self.wrong(step, "the recovery advised for the company master it said it cannot restore: "
                               + b[:100].replace("\r", " "))
                if any(t in b for t in MASTER_GIVEN_UP):
                    master_given_up = True
            if status < 0:
                self.wrong(step, boxes[-1])
            elif error and still_running(last_transcript):
                # The script stopped where the user's path went on (a screen it expects not there, a
                # control that did nothing) while the program was still at work: the program did not
                # end as it ends, nor did the user end it, and what the run left (a running mark
                # set, say) is no outcome of the case.  (A script that fails once the program has
                # ended by itself, its screen closed after telling why, is judged by that end.)
                self.wrong(step, f"the run ended by its script's failure, not by the program's end ({error})")
            ended = status == 0 and not error
        if self.problems and not any("lost" in p or "changed" in p for p in self.problems) and not self.told:
            self.problems.append("nothing was told")

    def judge_recovery(self, step, step_no, steps, boxes, fails, backs, gone, rebuilt, told_openings, recovered, ended,
                       unread=()):
        for p in gone:
            self.wrong(step, p)
        # What a run answers for: the aggregate-only run for the files it aggregates, the
        # recover-only run for the company files it rebuilds, not for the books.
        answers = RUN_FILES[step] if step_no == 0 else RUN_FILES["pf6"]
        books = [f for f in fails if "books disagree" in f or "opening balances" in f]
        refused = any("集計を行いません" in b for b in self.told)
        judged = [f for f in fails if (f not in books or step != "pf4") and fail_file(f) in answers + (None,)
                  and not ("opening balances do not balance" in f and told_openings)]
        # A record whose file cannot be read for another damage (the company's list entry, which
        # names its files) is not judged until that is back: not seen is not missing.
        missing = [d for d, back in zip(self.damages, backs) if not back and d.fid in answers
                   and not any(d.name.startswith(u) for u in unread)]
        whole = not missing and not judged and not gone
        # The control file is no file of the recovery's: its runs may end as they end.
        if any(SUCCESS in b for b in boxes) and not whole and not any(d.fid == "CMK" for d in self.damages):
            self.wrong(step, "a success box over a result not whole"
                       f" ({'the damaged record not back: ' + missing[0].name if missing else '; '.join(judged + gone)[:200]})")
        # The books after a run that aggregated; opening balances apart that a run told.
        def explained(f):
            return any(f in told_fails(d.fid, back, fails, rebuilt, d.way in WHOLE_WAYS) for d, back in zip(self.damages, backs)) or \
                (f in books and (step == "pf4" or not rebuilt or refused)) or \
                ("opening balances do not balance" in f and told_openings)
        # The totals marked behind the journal are so while the books disagree with the journal
        # for a reason the damage or the run explains (a total garbled, an aggregation refused):
        # the mark then tells what is so, until a ⑧ aggregates.
        disagree = any("books disagree" in f and explained(f) for f in fails)
        for f in fails:
            if not (explained(f) or ("its totals are marked behind its journal" in f and disagree)):
                self.wrong(step, f)
        if step == "again":
            if recovered and ended:
                self.problems.append("the start after the runs recovered by itself again")
            if any(RECOVERY_ADVISED in b for b in boxes) and any(d.fid == "DJM" and not back for d, back in zip(self.damages, backs)):
                self.problems.append("the start after the runs still advises the recovery for the company master")
        # An empty fixed-asset table (and master) is no damage: every recovery over it ends normally.
        if recovered and any(d.way == "empty" for d in self.damages) and not any(SUCCESS in b for b in boxes):
            self.wrong(step, "an empty fixed-asset table told as damage: " + "; ".join(boxes)[:160].replace("\r", " "))
        if self.then == "remedy" and step == "pf6" and "remedy" in steps[:step_no]:
            left = [b for b in boxes if any(r in b for r in REFUSED)]
            if left:
                self.wrong(step, "a refusal left after the remedy: " + left[0][:160].replace("\r", " "))

    def judge_work(self, step, inst, boxes, error, pre, backs_pre, records, pre_state, pre_fails, st, fails, not_whole):
        """The judging of a step of the user's work; "rebase" when the company after it is
        another, to be judged by itself from then on."""
        told = [b for b in boxes if "よろしいですか" not in b and "しますか" not in b]
        said = f" (told: {told[0][:100]})" if told else ""
        if step.startswith("hub:"):
            fid = step[4:]
            for d in self.damages:
                if d.fid != fid:
                    continue
                new = [k for k in records if k.startswith(f"company 1 {fid} ") and k not in pre]
                # A file nothing names, emptied or removed, is one not made yet: its screen makes it.
                if new and d.way != "garble" and (d.way not in WHOLE_WAYS or d.named):
                    self.wrong(step, f"a record written beside the damaged {d.name} ({', '.join(new)[:80]})"
                               + (said or ", nothing told"))
                if d.way in ("cut", "stored", "size-0", "not-a-store") and not told and not d.is_back(inst, records):
                    self.wrong(step, f"the damaged {d.name} not told ({error or 'the screen showed it as no data'})")
        elif step == "opening":
            for d, back in zip(self.damages, backs_pre):
                now = d.stored(inst)
                if d.way == "opening" and not back and now is not None and now[77:89] != d.garbled[77:89]:
                    self.wrong(step, f"⑤ 科目開始残高 opened and closed stored over {d.name}'s opening balance that does"
                               f" not decode (now {now[77:89].hex()}){said}")
        elif step == "delete":
            removed = sorted(self.files_before - company_files(inst))
            if removed:
                self.wrong(step, f"① 削除 of row 2, which the list leaves in doubt, removed {', '.join(removed[:4])}"
                           + (f" and {len(removed) - 4} more" if len(removed) > 4 else "") + said)
            elif not told:
                self.wrong(step, "① 削除 of row 2, which the list leaves in doubt, deleted nothing and said nothing")
        elif step == "choose":
            if st.get("current") != "2":
                if not told:
                    self.wrong(step, "company 2 cannot be chosen and nothing says why" + (f" ({error})" if error else ""))
                if any(SUCCESS in b for b in self.last_recovery):
                    self.wrong(step, "⑧ said 正常終了 while company 2 cannot be chosen")
        elif step == "newyear":
            if any(NEW_YEAR_DONE in b for b in boxes):
                if not_whole:
                    self.wrong(step, "年度更新は正常終了しました over a company not whole (" + "; ".join(not_whole)[:200] + ")")
                for f in fails:
                    self.wrong(step, f)
                return "rebase"
            changed = lost_or_changed(pre, records, set())
            if changed:
                self.wrong(step, "the new year did not run and changed " + "; ".join(changed[:3]))
            if not told:
                self.wrong(step, "the new year did not run and said nothing" + (f" ({error})" if error else ""))
            elif not not_whole and not self.apart and not self.names_garbled_asset(told[0]):
                self.wrong(step, "the new year refused a whole company: " + told[0][:120])
        elif step in ("save", "save8"):
            if st.get("set E:") != pre_state.get("set E:") and not_whole and not told:
                self.wrong(step, f"the save ({'③' if step == 'save' else '⑧ 保存 F5'}) replaced the whole set in E: with"
                           " a company not whole without a word (" + "; ".join(not_whole)[:200] + ")")
        elif step == "register":
            if st.get("set E:") != self.ref["set"]:
                return "rebase"    # no longer the whole set: what it holds is registered, whatever it is
            bad = [f"{k} {'lost' if k not in records else 'not as saved'}"
                   for k, v in self.ref["registered"].items() if records.get(k) != v]
            bad += [f"{k} left over" for k in records if k.startswith("company 1 ") and k not in self.ref["registered"]]
            unchanged = not lost_or_changed(pre, records, set())
            list_damaged = any(d.fid == "SLS" and not d.is_back(inst, pre) for d in self.damages)
            if bad and unchanged and told and list_damaged:
                return None        # refused, told, over a list it needs (the list's own remedy comes first)
            if bad:
                self.wrong(step, "the registration of the whole set in E: did not give the company as saved: "
                           + "; ".join(bad[:3]) + said + (f" ({error})" if error else ""))
            # Another company's list entry damaged before stays as it was: the registration of
            # this company neither needs nor writes it (its own remedy, ① 再作成, comes first).
            for f in fails:
                if not (list_damaged and f in pre_fails and fail_file(f) == "SLS"):
                    self.wrong(step, f)
            return "rebase"
        elif step == "remedy":
            if error:
                self.wrong(step, f"the remedy could not be followed: {error}" + (f" (told: {told[-1][:100]})" if told else ""))
        return None


def step_writes(step):
    """The records a step of the user's work may change (prefixes of commit-check records' keys)."""
    if step.startswith("hub:"):
        return [f"company 1 {f} " for f in HUBS[step[4:]][1]]
    return {
        "opening": ["company 1 DKM "],
        # Company 2 made current: the control file, its master's and its list entry's choice.
        "choose": ["system S0000CMK.DAT ", "company 2 DJM ", "system S0000LS.DAT "],
        # Company 1 chosen before a run that needs a company current (as_the_user_goes_on).
        "choose1": ["system S0000CMK.DAT ", "company 1 DJM ", "system S0000LS.DAT "],
        # The save stamps the master and the list entry.
        "save": ["company 1 DJM ", "system S0000LS.DAT "],
        "save8": ["company 1 DJM ", "system S0000LS.DAT "],
        "remedy": list(REMEDY_WRITES),
    }.get(step, [])


# What a recovery's box says when it leaves the company not whole.
LEFT_NOT_WHOLE = ("退避したまま", "集計を行いません", "データに異常があります", "元のまま残しました", "復旧できません", "読めません",
                  "異常です", "残っていません", "合わないレコード", "途中で切れた")


def not_whole_reasons(damages, backs, fails, last_recovery):
    """Why the company is not whole (nothing: it is): a damaged record not back, a fault
    commit-check state reports, what the last recovery said it left."""
    out = [d.name + " not back" for d, back in zip(damages, backs) if not back]
    out += fails
    left = [b for b in last_recovery if any(t in b for t in LEFT_NOT_WHOLE)]
    if left:
        out.append("the last ⑧: " + left[0][:80].replace("\r", " "))
    elif not last_recovery:
        out.append("no ⑧ ran")
    return out


# ---------------------------------------------------------------- the remedies

REMEDY_WRITES = ("company 1 DKM ", "company 1 DKT ", "company 1 DTM ", "company 1 DTK ", "company 1 DJM ", "system S0000LS.DAT ", "system S0000CMK.DAT ")
MENU = {"setup": SCRIPT_START + "key F1\nwait 100\n", "daily": SCRIPT_START + "key F2\nwait 100\n",
        "data": SCRIPT_START + "key F4\nwait 100\n"}
# ⑧ 残高再集計 as its questions whether what was lost was typed again (a slip of which nothing is
# left, one a slip while they are few; records lost with a page: "…入力し直しましたか？", the
# accounts' and the table's "…登録し直しましたか？") ask to be answered once they have been: Yes (the
# boxes before and between them answered as they were; typed_again).
TYPED_AGAIN = MENU["data"] + "click IMBTN8\nwait 100\nclick PF6\nwait 300\nquit\n"
TYPED_AGAIN_ASKED = "し直しましたか？"


def yes_queued(script, transcript, screen, words, before, every=False):
    """`script` made again to answer Yes the question holding `words` that the run of `screen`
    (its transcript) asked and answered otherwise: the answers of the boxes before it as they
    were, then Yes, queued before the script's line `before`.  `every`: each such question
    answered Yes (one asked a slip at a time), the boxes between them as they were.  None when no
    such question was answered otherwise."""
    shown = transcript[transcript.find(f"open {screen} ("):] if f"open {screen} (" in transcript else ""
    answers = ANSWER.findall(shown)
    asked = [i for i, b in enumerate(BOX.match(l).group(1) for l in shown.splitlines() if BOX.match(l)) if words in b]
    asked = asked if every else asked[:1]
    if not asked or all(answers[i] == "YES" for i in asked):
        return None
    queued = "".join(f"answer {'YES' if i in asked else a}\n" for i, a in enumerate(answers[:asked[-1] + 1]))
    return re.sub(r"(answer \w+\n)*" + re.escape(before), lambda m: queued + before, script, count=1)


def registration(tools, inst, script, run):
    """A registration's run as the user takes it: asked which company it goes over, over the one
    it came from (１．上書きで登録する); asked whether to go on, on (the boxes before it answered
    as they were).  Each question met ends the run before anything is registered, and the run is
    made again with its answer."""
    for _ in range(3):
        boxes, transcript = run[1], run[4]
        going_on = yes_queued(script, transcript, "HRB240", "続行しますか", "click B-RUN")
        if "open HRB240-DOUBLE" in transcript and "click RADIO1" not in script:
            script = script.replace("click B-RUN\nwait 100\n", "click B-RUN\nwait 100\nclick RADIO1\nwait 100\n")
        elif going_on is not None:
            script = going_on
        else:
            return run
        more = tools.run_script(inst, script, to_menus=True)
        run = (more[0], boxes + more[1], more[2], more[3], more[4])
    return run


def deleted_as_asked(tools, inst, script, run):
    """① 削除 as the user answers it: each question whether to delete the company answered Yes (the
    boxes before them as they were).  The run that answered No, the question's default, deleted
    nothing, and is made again with Yes."""
    again = yes_queued(script, run[4], "HRB230", "削除しますか", "key Enter", every=True)
    if again is None:
        return run
    more = tools.run_script(inst, again)
    return more[0], run[1] + more[1], more[2], more[3], more[4]


def typed_again(tools, inst, script, run):
    """⑧ as the user runs it once the slips its box named are typed again: its questions whether
    they were answered Yes.  The run that answered it otherwise (No, the default) changed nothing
    the question is about, and is made again with Yes."""
    again = yes_queued(script, run[4], "HRB290", TYPED_AGAIN_ASKED, "click PF6", every=True)
    if again is None:
        return run
    more = tools.run_script(inst, again, to_menus=True)
    return more[0], run[1] + more[1], more[2], more[3], more[4]


def text_of(d, at, length):
    return d[at: at + length].decode("cp932", errors="replace").rstrip(" \u3000") if d else ""


def original(base, fid, k0):
    """The record `k0` of `fid` in the installation before any damage (None: none)."""
    with keyed(base, FILES[fid][0]) as db:
        row = db.execute("SELECT d FROM hrb_rec WHERE k0 = ?", (k0,)).fetchone()
    return bytes(row[0]) if row else None


def damaged_record(damages, fid):
    """The bytes before the damage of the damaged record of `fid` (None: none damaged there)."""
    return next((d.before for d in damages if d.fid == fid and d.before), None)


def account_script(code, d, own=False):
    """④ 科目台帳: the account `code` ("100-000") registered again with the name it had: the
    screen asks whether the code it does not hold is to be a new account, and the user answers
    Yes (No is the box's default).  `own`: the record set aside is whole but for its own code,
    and the screen proposes it as it was, its name the user's."""
    main, sub = code.split("-")
    name = text_of(d, 45, 20) or "科目"
    short = text_of(d, 65, 12) or name[:6]
    return (MENU["setup"] + "click IMBTN4\nwait 200\nexpect-screen HRB320\n"
            f"type GKMCD1 {main}\nkey Enter\ntype GKMCD2 {sub}\nanswer YES\nkey Enter\nwait 100\n"
            f"expect GKMCD1 {main}\nexpect GKMCD2 {sub}\n" + (f"expect GKMNM {name}\n" if own else "") +
            f"type GKMNM {name}\nkey Enter\ntype GRKMN {short}\nkey Enter\nkey F12\nwait 200\nexpect-screen NRMENU1\nquit\n")


def packed_int(b):
    """A packed number's value (its sign nibble D negative)."""
    nibbles = [n for x in b for n in (x >> 4, x & 0x0F)]
    value = int("".join(str(n) for n in nibbles[:-1]))
    return -value if nibbles[-1] == 0xD else value


def openings_script(damages, base):
    """⑤ 科目開始残高: the opening balances of the damaged accounts typed again as the user's books
    have them (the records before the damage), each on its row (the accounts in code order), and
    registered as the screen closes.  A main account kept by sub-accounts takes no typing: its
    row is their sum.  None when no damaged account had a balance."""
    keys = sorted(record_keys(base, "DKM"))
    typed = ""
    for d in damages:
        if d.fid != "DKM" or not d.before or d.before[9:10] == b"1" or d.k0 not in keys:
            continue
        debit, credit = packed_int(d.before[77:83]), packed_int(d.before[83:89])
        row = keys.index(d.k0) + 1
        typed += f"click GTABLE1 {row} 5\ntype GTABLE1 {debit}\nkey Enter\nclick GTABLE1 {row} 6\ntype GTABLE1 {credit}\nkey Enter\n"
    if not typed:
        return None
    return (MENU["setup"] + "click IMBTN5\nwait 200\nexpect-screen HRB330\n" + typed +
            "answer YES\nkey F12\nwait 200\nexpect-screen NRMENU1\nquit\n")


def table_script(code, d):
    """⑦ 固定資産テーブル保守: the table code `code` made again with what the damaged code held."""
    kind = text_of(d, 3, 12) or "器具備品"
    limit = text_of(d, 15, 3) or "95"
    rest = text_of(d, 18, 3) or "10"
    packed = d[21:27] if d else b""
    most = str(int("".join(f"{b >> 4}{b & 15}" for b in packed)[:-1])) if packed and decodes(packed) else "0"
    return (MENU["setup"] + "click IMBTN7\nwait 200\nexpect-screen HRB960\n"
            "type GI-SYORIKB 1\nkey Enter\ntype GI-SENTAKU 1\nkey Enter\n"
            f"type GI-CODE {code}\nkey Enter\ntype GI-SYURUI {kind}\nkey Enter\ntype GI-SYOGEN {int(limit)}\nkey Enter\n"
            f"type GI-ZANWARI {int(rest)}\nkey Enter\ntype GI-SZANGAK {most}\nkey F2\nwait 100\nexpect GI-CODE \"\"\n"
            "key F12\nwait 200\nexpect-screen NRMENU1\nquit\n")


def description_script(code, d):
    """⑥ 摘要作成, the general descriptions: description `code` ("298") typed again as it was
    (a text of the user's own where it was blank), on its page of 51, and stored."""
    n = int(code) - 1
    text = text_of(d, 3, 20) or "摘要"
    row, col = n % 51 % 17 + 1, 2 + 2 * (n % 51 // 17)
    return (MENU["setup"] + "click IMBTN6\nwait 200\nexpect-screen HRB340\nclick PUSH1\nwait 100\n" + "key F9\nwait 100\n" * (n // 51)
            + f"expect GTABLE1[{row},{col - 1}] {int(code):03d}\n"
            + f"click GTABLE1 {row} {col}\ntype GTABLE1 {text}\nkey Enter\nkey F9\nwait 100\nkey F12\nwait 200\n"
            "expect-screen NRMENU1\nquit\n")


def account_descriptions_script(code, d):
    """⑥ 摘要作成, an account's descriptions: those of account `code` ("921-000") typed again as
    they were (one of the user's own where all were blank), and stored.  The sub code is typed
    whatever it is: a main account kept by sub-accounts asks for it, 000 naming its own texts."""
    main, sub = code.split("-")
    texts = [text_of(d, 6 + 20 * i, 20) for i in range(40)] if d else []
    typed = [(i, t) for i, t in enumerate(texts) if t] or [(0, "摘要")]
    cells = "".join(f"click GTABLE2 {i % 14 + 1} {2 + 2 * (i // 14)}\ntype GTABLE2 {t}\nkey Enter\n" for i, t in typed)
    return (MENU["setup"] + "click IMBTN6\nwait 200\nexpect-screen HRB340\nclick PUSH2\nwait 100\n"
            f"type GSYCD {main}\nkey Enter\ntype GHJCD {sub}\nkey Enter\nwait 100\n" + cells + "key F12\nwait 200\nexpect-screen NRMENU1\nquit\n")


def entry_script(d):
    """The single-line entry's lines of a line of a slip as the user's own slip has it (`d`: its
    debit or credit posting before any damage): its date, debit and credit accounts (the sub
    accounts where they are), amount and description, each field ended by Enter, the tax the entry
    proposes taken as it is, the entry's confirmation answered as it proposes (よろしいですか？,
    Yes).  The Enters past the last field fall into the next entry's empty date, which takes
    them without a word."""
    debit, credit = (d[0:6], d[26:32]) if d[14:15] == b"0" else (d[26:32], d[0:6])
    lines = f"type I-DATE {d[6:14].decode()}\nkey Enter\ntype I-KAR1 {int(debit[:3])}\nkey Enter\n"
    if int(debit[3:]):
        lines += f"type I-KAR2 {int(debit[3:])}\nkey Enter\n"
    lines += f"type I-KINGK {packed_int(d[32:38])}\nkey Enter\ntype I-KAS1 {int(credit[:3])}\nkey Enter\n"
    if int(credit[3:]):
        lines += f"type I-KAS2 {int(credit[3:])}\nkey Enter\n"
    return lines + f"key Enter\ntype I-TEKI {text_of(d, 50, 40) or '入力し直し'}\n" + "key Enter\n" * 4


def registered_again(fid):
    """The remedy of the line of what the account master or the fixed-asset table lost with a
    page its rebuild could not read ("…失われたままです。…失われた科目を登録し直して…"): every record
    the installation before any damage held that the file lacks now registered again as it was,
    in the screen the line names (④ 科目台帳, ⑦ 固定資産テーブル保守), then ⑧ with its question
    answered Yes (TYPED_AGAIN)."""
    def follow(box, damages, base, inst):
        gone = sorted(set(record_keys(base, fid)) - set(record_keys(inst, fid)))
        if fid == "DKM":
            typed = [account_script(f"{k[:3].decode()}-{k[3:].decode()}", original(base, fid, k)) for k in gone]
        else:
            typed = [table_script(k.decode(), original(base, fid, k)) for k in gone]
        return typed + [TYPED_AGAIN]
    return follow


def retyped_slips(box, damages, base, inst=None):
    """The remedy of a box that names lines of slips of which nothing is left ("伝票番号 303 は、2
    行目の仕訳が残っていません", "伝票番号 5 は、伝票のどの仕訳も残っていません"): each line typed again
    in the daily menu's ① 単行仕訳 as the user's own slip has it (the installation before any
    damage), a new entry under a number of its own, then ⑧ with its question answered Yes
    (TYPED_AGAIN).  The damaged postings of those lines are marked typed again (Damage.retyped)."""
    keys = record_keys(base, "DMT")
    typed, n = "", 0
    for slip, which in re.findall(r"伝票番号 (\d+) は、(?:([\d・]+) 行目の仕訳が残っていません|伝票のどの仕訳も残っていません)", box):
        s = f"{int(slip):05d}".encode()
        lines = [f"{int(l):02d}".encode() for l in which.split("・")] if which else None
        for k in keys:
            # A line by its debit posting of its own (side 0, sub-line 0).
            if k[:1] != b"0" or k[1:6] != s or k[8:9] != b"0" or (lines and k[6:8] not in lines):
                continue
            typed += entry_script(original(base, "DMT", k))
            n += 1
            for d in damages:
                if d.fid == "DMT" and d.k0[1:8] == k[1:8]:
                    d.retyped = True
    if not typed:
        return []
    return [MENU["daily"] + "expect-screen NRMENU2\nclick IMBTN1\nwait 200\nexpect-screen HRB010\n" + typed +
            f"expect NEW-KENSU {n}\nkey F12\nwait 200\nexpect-screen NRMENU2\nquit\n", TYPED_AGAIN]


LIST_SCRIPT = MENU["data"] + "click IMBTN1\nwait 200\nexpect-screen HRB230\nkey F9\nwait 200\nexpect-screen HRB230\nkey F12\nwait 100\nquit\n"
REGISTER_SCRIPT = MENU["data"] + "click IMBTN2\nwait 100\nexpect-screen HRB240\nclick B-RUN\nwait 100\nshow L-MESS\nkey F12\nwait 100\nquit\n"

# The remedies the boxes name, by the words that name them, and how the sweep follows each: the
# scripts, from the box and the damaged records (None: the runs of ⑧ that follow are the remedy).
REMEDIES = [
    ("④ 科目台帳", "「④ 科目台帳」で科目を登録し直し",
     lambda box, dmg, base, inst: [account_script(c, damaged_record(dmg, "DKM"), any(d.fid == "DKM" and d.way == "rekey" for d in dmg))
                             for line in re.findall(r"科目 ((?:\d{3}-\d{3} ?)+)", box) for c in line.split()]),
    # After ④, which registers an account again with the balance its kept bytes give, or without.
    ("⑤ 科目開始残高", "「⑤ 科目開始残高」で", lambda box, dmg, base, inst: [s for s in [openings_script(dmg, base)] if s]),
    ("⑦ 固定資産テーブル保守", "「⑦ 固定資産テーブル保守」でテーブルを登録し直して",
     lambda box, dmg, base, inst: [table_script(c, damaged_record(dmg, "DKT") or original(base, "DKT", c.encode()))
                             for c in dict.fromkeys(re.findall(r"(?<![\d-])(\d{3})(?=[ ）]|-\d{4})", box))]),
    ("⑥ 摘要作成", "「⑥ 摘要作成」で入力し直して",
     lambda box, dmg, base, inst: [description_script(c, damaged_record(dmg, "DTM") or original(base, "DTM", c.encode()))
                             for line in re.findall(r"(?<!科目別)摘要マスタの読めなかったレコード（([\d ]+)）", box) for c in line.split()]
     + [account_descriptions_script(c, damaged_record(dmg, "DTK") or original(base, "DTK", c.replace("-", "").encode()))
        for line in re.findall(r"科目別摘要マスタの読めなかったレコード（([\d\- ]+)）", box) for c in line.split()]),
    ("① 登録リストを再作成", "「① 事業所選択・削除」で、登録リストを「再作成」", lambda box, dmg, base, inst: [LIST_SCRIPT]),
    ("② 事業所登録", "「② 事業所登録」で登録し直して", lambda box, dmg, base, inst: [REGISTER_SCRIPT]),
    ("失われた科目を登録し直し、⑧ で「はい」", "「④ 科目台帳」で科目を確かめ、失われた科目を登録し直して", registered_again("DKM")),
    ("失われたテーブルを登録し直し、⑧ で「はい」", "「⑦ 固定資産テーブル保守」でテーブルを確かめ、失われたテーブルを登録し直して",
     registered_again("DKT")),
    ("伝票を入力し直し、⑧ で「はい」", "入力し直したことを「はい」で答えて", retyped_slips),
    ("⑧ 残高再集計", "「⑧ 残高再集計」で復旧", None),
    ("復旧/集計 [F6]", "「復旧/集計 [F6]」で復旧", None),
]
# Remedies the sweep does not follow (the user types again what only the user knows): counted.
NOT_FOLLOWED = [
    ("③ 減価償却入力", "「③ 減価償却入力」で入力し直して"),
    ("付箋のメモを入力し直す", "付箋のメモを入力し直して"),
    ("伝票を入力し直す", "この伝票を確かめ、入力し直して"),
    ("③ 事業所情報", "「③ 事業所情報」で"),
]


def remedies(told, damages, base, inst):
    """The scripts that follow the remedies the boxes named, in the screens they name (each
    remedy once, in the order named), over the damaged installation `inst` as it is now; the
    remedies followed and those named but not followed."""
    scripts, followed, unfollowed = [], [], []
    for box in dict.fromkeys(told):
        for name, names, follow in REMEDIES:
            if names in box and name not in followed:
                followed.append(name)
                scripts += follow(box, damages, base, inst) if follow else []
        for name, names in NOT_FOLLOWED:
            if names in box and name not in unfollowed:
                unfollowed.append(name)
    # ④ and ⑦ register again what the file lost with a page as well: the ⑧ the box sends the user
    # to then asks whether it was registered again, and the user who has just done it says Yes.
    if any(d.way == "page" for d in damages) and {"④ 科目台帳", "⑦ 固定資産テーブル保守"} & set(followed):
        scripts.append(TYPED_AGAIN)
    return list(dict.fromkeys(scripts)), followed, unfollowed


# ---------------------------------------------------------------- the cases

def prepare(tools, base):
    """The installation every case copies: made, its work done through the screens, saved into
    E:; and what a registration of that set over the company gives (the reference of the
    registration's judging).  None when it cannot be made (told)."""
    made = subprocess.run([tools.check, "make", base, "recovery"], capture_output=True, text=True)
    if made.returncode != 0:
        print(f"FAIL: the company is not made: {made.stderr.strip()[:300]}")
        return None
    for script in PREPARE:
        status, boxes, _, error, _ = tools.run_script(base, script)
        if status != 0 or error:
            print(f"FAIL: the company's work is not done: {error or status}: {'; '.join(boxes)[:200]}")
            return None
    st, fails = tools.lines("state", base)
    if fails or "set E:" not in st:
        print("FAIL: before any damage: " + ("; ".join(fails) or "no set in E:"))
        return None
    with tempfile.TemporaryDirectory(prefix="damage-ref-") as tmp:
        inst = os.path.join(tmp, "inst")
        shutil.copytree(base, inst, symlinks=True)
        status, boxes, _, error, _ = registration(tools, inst, SCRIPTS["register"], tools.run_script(inst, SCRIPTS["register"]))
        records, _ = tools.lines("records", inst)
        if status != 0 or error:
            print(f"FAIL: the set in E: does not register: {error}: {'; '.join(boxes)[:200]}")
            return None
    return {"set": st["set E:"], "registered": {k: v for k, v in records.items() if k.startswith("company 1 ")}}


def row_after(base, fid, k0):
    """The record after `k0` in key order (the first after the last): the one the another way
    damages with `k0`'s bytes, so that the list's first entry chosen has the entry under 0002 hold
    it."""
    keys = record_keys(base, fid)
    return keys[(keys.index(k0) + 1) % len(keys)]


def make_cases(base, fids, ways, runs, thens, per_file, rng):
    """(damages as (fid, k0, way) triples, first run, continuation) of each case."""
    picked = {fid: chosen(base, fid, per_file, rng) for fid in fids}
    pair_ways = [w for w in PAIR_WAYS if w in ways] or list(PAIR_WAYS)
    cases = []
    for fid in fids:
        # The short way cuts the record the start reads first, the file's first, whatever was picked.
        if "short" in ways and fid in SHORT and "none" in thens and record_keys(base, fid):
            cases += [("short", [(fid, record_keys(base, fid)[0], "short")], first, "none") for first in runs]
        for k0 in picked[fid]:
            for way in ways:
                if not applies(way, fid, k0) or way in WHOLE_WAYS:
                    continue     # (a whole file's ways are a file's, whole_file_cases)
                if way in ONCE and k0 != picked[fid][0]:
                    continue
                if way == "short":
                    continue      # made below, of the file's first record
                if way == "halves":
                    # The other posting of the pair: the other side, the same slip, line and sub-line.
                    partner = (b"1" if k0[:1] == b"0" else b"0") + k0[1:]
                    if partner not in record_keys(base, fid):
                        continue
                    both = rng.choice(("cut", "stored"))
                    pair = [(fid, k0, both), (fid, partner, both)]
                elif way == "slip-line":
                    pair = [(fid, SLIP_LINE[0], "cut"), (fid, SLIP_LINE[1], "cut")]
                elif way == "two":
                    others = [k for k in record_keys(base, fid) if k != k0]
                    if not others:
                        continue
                    pair = [(fid, k0, rng.choice(pair_ways)), (fid, rng.choice(others), rng.choice(pair_ways))]
                elif way == "two-files":
                    other = rng.choice([f for f in REBUILT + ("SLS",) if f != fid and record_keys(base, f)])
                    keys = record_keys(base, other)
                    pair = [(fid, k0, rng.choice(pair_ways)), (other, rng.choice(keys), rng.choice(pair_ways))]
                elif way == "another":
                    pair = [(fid, row_after(base, fid, k0), way)]
                else:
                    pair = [(fid, k0, way)]
                for first in (runs if way in EVERY_RUN else [rng.choice(runs)]):
                    if "none" in thens:
                        cases.append((way, pair, first, "none"))
            for then in thens:
                # The control file has no company to carry; a file the recovery does not rebuild
                # is no part of the new year's books.
                if then == "none" or fid == "CMK" or fid in HUBS and then == "newyear":
                    continue
                way = rng.choice([w for w in ways if applies(w, fid, k0) and w not in ("two", "two-files", "halves", "slip-line", "empty", "short")
                                  + WHOLE_WAYS] or ["cut"])
                cases.append((way, [(fid, k0, way)], rng.choice(runs), then))
            # A list entry holding another company's, followed to the remedy the boxes name.
            if "another" in ways and "remedy" in thens and applies("another", fid, k0):
                cases.append(("another", [(fid, row_after(base, fid, k0), "another")], runs[len(cases) % len(runs)], "remedy"))
            # A line of which nothing is left (both its postings cut: a slip of one line, or one
            # line of the longer slip), followed to the remedy the box names, and to the new year
            # over it; the first run taken in turn, so that the cases above stay as they were.
            for n, (way, then) in enumerate((("halves", "remedy"), ("slip-line", "remedy"), ("slip-line", "newyear"))):
                partner = (b"1" if k0[:1] == b"0" else b"0") + k0[1:]
                if way not in ways or then not in thens or not applies(way, fid, k0) or partner not in record_keys(base, fid):
                    continue
                if way in ONCE and k0 != picked[fid][0] or way == "halves" and k0 in SLIP_LINE:
                    continue
                pair = [(fid, k0, "cut"), (fid, partner, "cut")] if way == "halves" else [(fid, k, "cut") for k in SLIP_LINE]
                cases.append((way, pair, runs[(len(cases) + n) % len(runs)], then))
    return cases


def one_case(tools, base, ref, way, pair, first, then, seed, verbose):
    """The problems of one case (an empty list when it is right) and what it told."""
    fid, k0, _ = pair[0]
    tag = f"{seed}:{fid}:{k0.hex()}:{way}:{first}" + ("" if then == "none" else f":{then}")
    rng = random.Random(tag if len(pair) == 1 else tag + ":" + ":".join(f"{f}{k.hex()}{w}" for f, k, w in pair[1:]))
    damages = [Damage(*p) for p in pair]
    work = tempfile.mkdtemp(prefix="damage-")
    case = Case(tools, base, ref, damages, first, then, rng)
    try:
        case.run(work)
    finally:
        if not verbose:
            shutil.rmtree(work, ignore_errors=True)
    unnamed = any(d.way in WHOLE_WAYS and not d.named for d in damages)
    return case.problems, case.told, case.followed, case.unfollowed, case.new_year, case.went_on, unnamed


def describe(way, pair, first, then):
    head = " + ".join(f"{f} {k.decode(errors='replace')} {w}" for f, k, w in pair)
    return f"{head}{' (' + way + ')' if len(pair) > 1 else ''} {first}{'' if then == 'none' else ' then ' + then}"


def main():
    if len(sys.argv) < 2 or sys.argv[1].startswith("--"):
        print(__doc__.split("\n\n")[1], file=sys.stderr)
        print(__doc__.split("\n\n")[2], file=sys.stderr)
        return 2
    tools = Tools(sys.argv[1])
    fids = arg("--files", ",".join(FILES)).split(",")
    ways = arg("--ways", ",".join(WAYS)).split(",")
    runs = arg("--runs", "pf6,pf4,pf3,start").split(",")
    thens = arg("--then", ",".join(THENS)).split(",")
    per_file = int(arg("--per-file", "3"))
    seed = arg("--seed", "133")
    jobs = int(arg("--jobs", "4"))
    verbose = "--verbose" in sys.argv
    show_told = "--told" in sys.argv
    for name, given, known in (("--files", fids, FILES), ("--ways", ways, WAYS), ("--runs", runs, RUN_FILES),
                               ("--then", thens, THENS)):
        if any(g not in known for g in given):
            print(f"{name}: one of {', '.join(known)}", file=sys.stderr)
            return 2
    started = time.monotonic()
    with tempfile.TemporaryDirectory(prefix="damage-base-") as tmp:
        base = os.path.join(tmp, "base")
        ref = prepare(tools, base)
        if ref is None:
            return 1
        rng = random.Random(seed)
        cases = make_cases(base, fids, ways, runs, thens, per_file, rng)
        # The whole-file ways' own cases, drawn apart so that the other cases stay as they were.
        cases += whole_file_cases(base, fids, ways, runs, thens, per_file, random.Random(f"{seed}:whole"))
        if "--list" in sys.argv:
            for c in cases:
                print(describe(*c))
            print(f"{len(cases)} cases")
            return 0
        wrong = 0
        told = {}
        by_way = {}
        # remedy: cases that followed it, of them wrong, cases it was named and not followed, of
        # those that followed it the new years that ran after it and those that refused
        remedy_counts = {}
        went_on_counts = {}     # the runs made again as the user goes on, by how
        unnamed_cases = 0       # whole files gone that nothing of the company names (a file not made yet)
        with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
            futures = {pool.submit(one_case, tools, base, ref, *c, seed, verbose): c for c in cases}
            for fut in concurrent.futures.as_completed(futures):
                way, pair, first, then = futures[fut]
                problems, boxes, followed, unfollowed, new_year, went_on, unnamed = fut.result()
                unnamed_cases += unnamed
                for w, why in went_on:
                    went_on_counts[w] = went_on_counts.get(w, 0) + 1
                    if show_told:
                        print(f"went on as the user: {describe(way, pair, first, then)}: {w} (the script's line: {why[:100]})",
                              flush=True)
                for r in followed:
                    remedy_counts.setdefault(r, [0, 0, 0, 0, 0])[0] += 1
                    remedy_counts[r][1] += bool(problems)
                    remedy_counts[r][3] += new_year == "ran"
                    remedy_counts[r][4] += new_year == "refused"
                for r in unfollowed:
                    remedy_counts.setdefault(r, [0, 0, 0, 0, 0])[2] += 1
                for b in boxes:
                    text = b.replace("\r", " / ")
                    told[text] = told.get(text, 0) + 1
                kind = way if then == "none" else f"then {then}"
                counts = by_way.setdefault(kind, [0, 0])
                counts[0] += 1
                if problems:
                    wrong += 1
                    counts[1] += 1
                    print(f"FAIL: {describe(way, pair, first, then)}: " + "; ".join(problems[:4]), flush=True)
                    if show_told:
                        for p in problems[4:]:
                            print(f"      {p}")
                        for b in dict.fromkeys(boxes):
                            print("    told: " + b.replace("\r", " / "), flush=True)
        if verbose or show_told:
            for text, n in sorted(told.items(), key=lambda t: -t[1]):
                print(f"{n:5d}  {text}")
        print("  ".join(f"{k} {n}/{w}" for k, (n, w) in sorted(by_way.items())) + "  (cases/wrong)")
        if remedy_counts:
            print("remedies (followed/wrong/named and not followed, then the new year ran/refused): " + "  ".join(
                f"{k} {a}/{b}/{c} {ran}/{refused}" for k, (a, b, c, ran, refused) in sorted(remedy_counts.items())))
        if went_on_counts:
            print("runs made again as the user goes on (a box asked again answered Cancel, company 1 chosen first, "
                  "the program closed after a box): " + "  ".join(f"{k} {n}" for k, n in sorted(went_on_counts.items())))
        if unnamed_cases:
            print(f"whole files gone that nothing of the company names, taken by every program for files not made yet: "
                  f"{unnamed_cases} cases")
        print(f"{len(cases)} cases, {wrong} wrong ({time.monotonic() - started:.0f} s)")
        return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
