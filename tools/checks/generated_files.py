#!/usr/bin/env python3
"""Checks that the statements hubs' generated print records, builders and layouts are what their
generators write today: each generator is run in a temporary copy of the tree and every file it
writes is compared with the committed one.  A hand edit of a generated file, or a generator
changed without its outputs, fails here with the files named; so does a script in a hub's print
folder that is neither run here nor imported by a script that is (a generator left out of the
list below).

Usage: generated_prints.py SOURCE_ROOT"""
import filecmp
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile

# The generators: the folder they are run from and the scripts, relative to the source root.
GENERATORS = [
    ("statements/HRB150", ["print/records.py"]),
    ("statements/HRB160", ["print/pages.py"]),
    ("statements/HRB170", ["print/page1_fields.py", "print/page_b_fields.py", "print/page_c_fields.py",
                           "print/page_d_fields.py", "print/page_e_fields.py", "print/page_f_fields.py"]),
]
# What the generators import, copied beside them.
SHARED = ["statements/common/print"]


def unlisted(root):
    """The scripts of the print folders that no listed generator runs or imports."""
    listed = {os.path.join(folder, script) for folder, scripts in GENERATORS for script in scripts}
    imported = set()
    for path in listed:
        with open(os.path.join(root, path), encoding="utf-8") as fh:
            imported |= set(re.findall(r"^\s*(?:from|import)\s+(\w+)", fh.read(), re.M))
    found = []
    for path in sorted(glob.glob(os.path.join(root, "statements", "*", "print", "*.py"))):
        rel = os.path.relpath(path, root)
        if rel not in listed and os.path.splitext(os.path.basename(path))[0] not in imported:
            found.append(f"{rel}: a print script the check neither runs nor sees imported (list it in GENERATORS)")
    return found


def main(root):
    failures = unlisted(root)
    with tempfile.TemporaryDirectory() as tmp:
        os.makedirs(os.path.join(tmp, "layouts"))
        for folder, scripts in GENERATORS:
            shutil.copytree(os.path.join(root, folder, "print"), os.path.join(tmp, folder, "print"))
        for folder in SHARED:
            shutil.copytree(os.path.join(root, folder), os.path.join(tmp, folder))
        before = {os.path.join(d, f) for d, _, fs in os.walk(tmp) for f in fs}
        for folder, scripts in GENERATORS:
            for script in scripts:
                run = subprocess.run([sys.executable, script], cwd=os.path.join(tmp, folder),
                                     capture_output=True, text=True)
                if run.returncode != 0:
                    failures.append(f"{folder}/{script} failed:\n{run.stderr}")
        written = sorted({os.path.join(d, f) for d, _, fs in os.walk(tmp) for f in fs} - before)
        if not written:
            failures.append("the generators wrote nothing")
        for path in written:
            rel = os.path.relpath(path, tmp)
            if "__pycache__" in rel:
                continue
            committed = os.path.join(root, rel)
            if not os.path.exists(committed):
                failures.append(f"{rel}: written by its generator but not in the tree")
            elif not filecmp.cmp(path, committed, shallow=False):
                failures.append(f"{rel}: differs from what its generator writes (run the generator, review the diff)")
        print(f"{len(written)} generated files compared")
    for f in failures:
        print(f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else os.getcwd()))
