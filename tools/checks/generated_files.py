#!/usr/bin/env python3
"""Checks that every generated file of the tree is what its generator writes today: the tree is
copied into a temporary folder, each generator is run there as its own header says it is run, and
every file it writes is compared with the tree's.  A hand edit of a generated file, or a generator
changed without its outputs, fails here with the files named.

A generator either writes its files itself, prints one file (`stdout`: the file it is redirected
to), or prints tables that were pasted into a hand-written source (`pasted`: each table it prints,
a line at the left margin to the next such line, must stand in that file as printed).

Every Python script of the tree is known here: a generator (GENERATORS), a module that generators
import (HELPERS), or a script that generates nothing (NOT_GENERATORS, with what it is).  A script
that is none of these fails the check, and so does a name in these lists with no script behind it.

Usage: generated_files.py [SOURCE_ROOT]   (default: the checkout this script lives in)"""
import filecmp
import os
import re
import shutil
import subprocess
import sys
import tempfile
from dataclasses import dataclass


@dataclass
class Generator:
    script: str           # relative to the source root
    cwd: str = "."        # the folder it is run from
    stdout: str = ""      # the file its output is redirected to
    pasted: str = ""      # the source its printed tables are pasted into


GENERATORS = [
    # The statements hubs' print records, builders and layouts.
    Generator("statements/HRB150/print/records.py", cwd="statements/HRB150"),
    Generator("statements/HRB160/print/pages.py", cwd="statements/HRB160"),
    Generator("statements/HRB170/print/page1_fields.py", cwd="statements/HRB170"),
    Generator("statements/HRB170/print/page_b_fields.py", cwd="statements/HRB170"),
    Generator("statements/HRB170/print/page_c_fields.py", cwd="statements/HRB170"),
    Generator("statements/HRB170/print/page_d_fields.py", cwd="statements/HRB170"),
    Generator("statements/HRB170/print/page_e_fields.py", cwd="statements/HRB170"),
    Generator("statements/HRB170/print/page_f_fields.py", cwd="statements/HRB170"),
    # The real-estate profit-and-loss pages' control tables, pasted into their page program.
    Generator("statements/HRB160/tools/pl_forms.py", pasted="statements/HRB160/page_profit_loss.cpp"),
    # The financial statements report's layouts.
    Generator("statements/fin_report/make_layouts.py"),
    # The consumption-tax returns, their appended tables, the comparison and the ledger.
    Generator("tax/HRB530/layout/make_layout.py"),
    Generator("tax/HRB560/layout/make_layouts.py"),
    Generator("tax/HRB580/layout/make_layouts.py"),
    Generator("tax/HRB590/layout/make_layouts.py"),
    Generator("tax/HRB590/layout/make_table_layouts.py"),
    # The dairy-cattle lists' layouts.
    Generator("assets/HRB450/make_layout.py"),
    Generator("assets/HRB452/make_layout.py"),
    # The import screen's form.
    Generator("journal/autojournal/screen_controls.py", cwd="journal/autojournal",
              stdout="journal/autojournal/screen_controls.cpp"),
]

# Modules the generators import, never run on their own.
HELPERS = [
    "statements/common/print/cover.py",
    "statements/HRB170/print/form_table.py",
    "statements/HRB170/print/record.py",
    "statements/HRB170/print/schedule_tables.py",
]

# Scripts that write no file of the tree.
NOT_GENERATORS = {
    "tools/checks/generated_files.py": "this check",
    "tools/checks/layers.py": "the layer check: reads the includes",
    "tools/checks/readme_headers.py": "the README check: reads the READMEs",
    "tools/checks/raw_reads.py": "the reads check: reads the product's sources",
    "tools/checks/test_programs.py": "the check of what the targets run: reads the CMake files and sources",
    "tools/crash/fail_calls.py": "a crash tool run by hand against an installation",
    "tools/crash/kill_commits.py": "a crash tool run by hand against an installation",
    "tools/crash/kill_writers.py": "a crash tool run by hand against an installation",
    "tools/crash/kept_journals.py": "a crash tool run by hand against an installation",
    "tools/crash/side_by_side.py": "a crash tool run by hand against an installation",
    "tools/crash/damage_records.py": "a crash tool run by hand against an installation",
    "tools/crash/fail_calls.py": "a crash tool run by hand against an installation",
    "tools/screen_walk.py": "draws the screens into a folder it is given",
    "data/HRB290/e2e/killed_entry.py": "a scenario's helper: stops a writer half-way",
    "data/HRB290/e2e/writers_kept.py": "a scenario's helper: runs the recovery on what a scenario left",
    "tax/HRB580/bench/reference.py": "the bench's reference computation (peer.sh)",
}


def tree_files(root):
    """The files of the checkout as they are now: tracked ones and untracked ones not ignored.  The
    temporary folder's are left out when it lies inside the checkout (TMPDIR in the clone): other
    tests write and remove their files there meanwhile, and none of them is the tree's."""
    out = subprocess.run(["git", "-C", root, "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
                         check=True, capture_output=True).stdout.decode("utf-8")
    tmp = os.path.relpath(os.path.realpath(tempfile.gettempdir()), os.path.realpath(root))
    inside = tmp != "." and tmp != os.pardir and not tmp.startswith(os.pardir + os.sep)
    return sorted(p for p in out.split("\0") if p and not (inside and (p + "/").startswith(tmp + "/"))
                  and os.path.isfile(os.path.join(root, p)))


def unknown_scripts(root, files):
    """The scripts the lists do not know, and the names in the lists with no script."""
    named = [g.script for g in GENERATORS] + HELPERS + list(NOT_GENERATORS)
    scripts = {p for p in files if p.endswith(".py")}
    faults = [f"{p}: a script this check does not know (list it in GENERATORS, HELPERS or NOT_GENERATORS)"
              for p in sorted(scripts - set(named))]
    faults += [f"{p}: listed here but not in the tree" for p in named if p not in scripts]
    imported = set()
    for g in GENERATORS:
        if g.script in scripts:
            with open(os.path.join(root, g.script), encoding="utf-8") as fh:
                imported |= set(re.findall(r"^\s*(?:from|import)\s+(\w+)", fh.read(), re.M))
    faults += [f"{p}: listed as a helper, but no generator imports it" for p in HELPERS
               if p in scripts and os.path.splitext(os.path.basename(p))[0] not in imported]
    return faults


def stamps(top):
    """Every file below top with its modification time."""
    return {os.path.relpath(os.path.join(d, f), top): os.stat(os.path.join(d, f)).st_mtime_ns
            for d, _, fs in os.walk(top) for f in fs if "__pycache__" not in d}


def tables(printed):
    """The tables a pasting generator prints: a line at the left margin, other than a closing one,
    starts the next."""
    return [t for t in re.split(r"\n(?=[^\s}\]);])", printed) if t.strip()]


def main(root):
    files = tree_files(root)
    failures = unknown_scripts(root, files)
    compared = 0
    with tempfile.TemporaryDirectory() as tmp:
        for p in files:
            os.makedirs(os.path.join(tmp, os.path.dirname(p)), exist_ok=True)
            shutil.copy2(os.path.join(root, p), os.path.join(tmp, p))
        for g in GENERATORS:
            if not os.path.exists(os.path.join(tmp, g.script)):
                continue
            before = stamps(tmp)
            cwd = os.path.join(tmp, g.cwd)
            run = subprocess.run([sys.executable, os.path.relpath(os.path.join(tmp, g.script), cwd)], cwd=cwd,
                                 capture_output=True, text=True, encoding="utf-8")
            if run.returncode != 0:
                failures.append(f"{g.script} failed:\n{run.stderr}")
                continue
            if g.pasted:
                with open(os.path.join(root, g.pasted), encoding="utf-8") as fh:
                    source = fh.read()
                printed = tables(run.stdout)
                if not printed:
                    failures.append(f"{g.script}: printed nothing")
                for t in printed:
                    compared += 1
                    if t.rstrip("\n") not in source:
                        failures.append(f"{g.script}: the table starting '{t.splitlines()[0]}' is not in {g.pasted} "
                                        f"as it prints it (paste it again, review the diff)")
                continue
            if g.stdout:
                with open(os.path.join(tmp, g.stdout), "w", encoding="utf-8") as fh:
                    fh.write(run.stdout)
            after = stamps(tmp)
            written = sorted(p for p, t in after.items() if before.get(p) != t)
            if not written:
                failures.append(f"{g.script}: wrote nothing")
            for p in written:
                compared += 1
                if p not in before:
                    failures.append(f"{p}: written by {g.script} but not in the tree")
                elif not filecmp.cmp(os.path.join(tmp, p), os.path.join(root, p), shallow=False):
                    failures.append(f"{p}: differs from what {g.script} writes (run it, review the diff)")
    print(f"{len(GENERATORS)} generators, {compared} generated files and tables compared")
    for f in failures:
        print(f)
    return 1 if failures else 0


if __name__ == "__main__":
    default = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    sys.exit(main(os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else default))
