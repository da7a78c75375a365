#!/usr/bin/env python3
"""Every header a README (or a page of docs/) names exists.

A README names a header as `name.h` or `folder/name.h` in backquotes.  A bare name is looked for
under the README's own folder first, then anywhere in the tree; a name with a folder is looked for
from the top of the tree, from the README's folder, or as the end of any file's path.  Run from
anywhere: the tree is the git checkout this script lives in.  Exits 1 and lists every header that
is named but missing.
"""
import os
import re
import subprocess
import sys

root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
files = subprocess.run(["git", "-C", root, "ls-files", "--cached", "--others", "--exclude-standard"],
                       check=True, capture_output=True, text=True).stdout.split()
existing = set(f for f in files if os.path.exists(os.path.join(root, f)))
readmes = sorted(f for f in existing if os.path.basename(f) == "README.md" or (f.startswith("docs/") and f.endswith(".md")))
named = re.compile(r"`([A-Za-z0-9_./-]+\.h)(?::[0-9-]+)?`")

missing = []
for readme in readmes:
    folder = os.path.dirname(readme)
    below = [f for f in existing if not folder or f.startswith(folder + "/")]
    with open(os.path.join(root, readme), encoding="utf-8") as text:
        for number, line in enumerate(text, 1):
            for name in named.findall(line):
                if "/" in name:
                    found = (name in existing or os.path.normpath(os.path.join(folder, name)) in existing
                             or any(f.endswith("/" + name) for f in existing))
                else:
                    found = (any(os.path.basename(f) == name for f in below)
                             or any(os.path.basename(f) == name for f in existing))
                if not found:
                    missing.append(f"{readme}:{number}: `{name}` names no header of the tree")

for line in missing:
    print(line)
sys.exit(1 if missing else 0)
