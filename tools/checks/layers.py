#!/usr/bin/env python3
"""The layer order of the source tree, checked over every #include.

Each folder of shared code stands on one layer (LAYERS below, bottom first) and includes only
folders of lower layers, and itself.  Every other sub-folder of a deliverable folder
(`books/HRB070`, `statements/AGGRSET`, `outside/PINNOTE` …) is a module: it includes the shared
layers and itself, never another module's folder (a module library is loaded by name, never
linked by another).  The program (`app`), the tools and the tests' common fixture stand on top.

A header directly in a deliverable folder (`outside/client_area.h`) is shared by that folder's
modules and stands on the top shared layer.

The top folders show the layers as well: a top folder stands on the layer of its lowest member,
and a file includes from another top folder only one that stands on its own top folder's layer or
below, so that no folder seems to depend on one whose other members stand above it (shared code
of a low layer has a top folder of its own, `store/`, never a sub-folder among the screens).

Tests, benchmarks, seeds and scenarios (a path with a folder named tests, bench, *_bench, e2e*,
*_e2e, seed* or page2_tests, or a file named *_test.cpp, *_bench.*, bench_*, seed*.cpp) stand above
what they measure: they may include anything, and nothing but another test, bench or seed includes
them.

Run from anywhere: the tree is the git checkout this script lives in.  Exits 1 and lists every
include against the order.
"""
import os
import re
import subprocess
import sys

# Bottom first.  A folder names itself and everything below it that no later entry names.
LAYERS = [
    ["runtime/text"],
    ["runtime/decimal"],
    ["runtime/files"],
    ["runtime/shared", "runtime/platform", "runtime/print"],
    ["runtime/form"],
    ["runtime/form-qt", "runtime/testing"],
    # The support libraries the screens call by name, then the record layouts and the
    # procedures every screen shares, and the print layouts.
    ["support"],
    ["common", "layouts"],
    # How a company is stored: the list of companies with the commit of its files, the saved
    # set, and the installation's files.  Every layer above opens a company through them.
    ["store/companies", "store/companyset", "install"],
    # The domain's two roots: the journal's posting rules and the chart of accounts' rules.
    ["journal/common", "accounts/common"],
    # What of a company is not whole, which the company screens, the data screens (the recovery
    # among them) and the start read.
    ["whole"],
    # What the books, the fixed assets, the company screens, the pickers, the entry screens and
    # the data screens share, and the company list that the company and the data screens both
    # open (a top folder of its own: neither includes the other's folder).
    ["books/common", "assets/engine", "company/common", "pickers/common", "journal/slip",
     "journal/autojournal", "data/common", "choosers/company_list"],
    ["assets/common", "books/statement_layout", "accounts/external_models"],
    # The dairy-cattle lists page and print with the schedules' window and page filler.
    ["assets/schedule"],
    ["assets/cattle"],
    # The statements' and the consumption tax's shared programs.
    ["statements/common", "tax/common"],
    ["statements/fin_report", "tax/simplified", "tax/standard"],
]
TOP = ["app", "tools", "testing", "tests"]          # above every module; never included by one
DELIVERABLES = ["company", "accounts", "pickers", "journal", "books", "assets", "statements",
                "tax", "data", "outside"]

# Includes against the order that are still to be moved out of a module's folder, as (file,
# header) pairs; each goes when its move lands.
DUE = set()

root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
layer_of = {folder: n for n, group in enumerate(LAYERS) for folder in group}
MODULE_LAYER = len(LAYERS)


def unit(path):
    """The folder that `path` belongs to: a shared layer's folder, a module's, or a top folder."""
    parts = path.split("/")
    for k in range(len(parts), 0, -1):
        prefix = "/".join(parts[:k])
        if prefix in layer_of:
            return prefix
    if parts[0] in DELIVERABLES and len(parts) > 2:
        return "/".join(parts[:2])
    return parts[0]


def rank(u):
    if u in layer_of:
        return layer_of[u]
    if u in DELIVERABLES:
        return MODULE_LAYER - 1
    if u.split("/")[0] in DELIVERABLES:
        return MODULE_LAYER
    return MODULE_LAYER + 1 if u in TOP else None


test_side = re.compile(r"(^|/)(tests?|bench|[^/]*_bench|e2e[^/]*|[^/]*_e2e|seeds?|page2_tests|[^/]*_test\.cpp|"
                       r"[^/]*_bench\.(cpp|h)|bench_[^/]*|seed[^/]*\.cpp)(/|$)")
include = re.compile(r'^\s*#\s*include\s+"([^"]+)"')

files = subprocess.run(["git", "-C", root, "ls-files", "--cached", "--others", "--exclude-standard",
                        "*.cpp", "*.h"], check=True, capture_output=True, text=True).stdout.split()
faults = []
# The layer each top folder stands on: its lowest member's.
floor = {}
for path in files:
    r = rank(unit(path))
    if r is not None and not test_side.search(path) and os.path.exists(os.path.join(root, path)):
        top = path.split("/")[0]
        floor[top] = min(floor.get(top, r), r)
for path in files:
    if not os.path.exists(os.path.join(root, path)):
        continue
    src = unit(path)
    src_rank = rank(src)
    if src_rank is None:
        continue
    is_test = bool(test_side.search(path))
    if is_test:
        continue
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as text:
        for number, line in enumerate(text, 1):
            m = include.match(line)
            if not m or "/" not in m.group(1):
                continue
            target = m.group(1)
            if not os.path.exists(os.path.join(root, target)):
                continue          # a header of the module's own folder named from it, or generated
            if (path, target) in DUE:
                continue
            if test_side.search(target):
                faults.append(f"{path}:{number}: includes {target}: a test's, bench's or seed's file")
                continue
            dst = unit(target)
            if dst == src:
                continue
            dst_rank = rank(dst)
            if dst_rank is None:
                continue
            src_top, dst_top = path.split("/")[0], target.split("/")[0]
            if src_top != dst_top and src_top in floor and floor.get(dst_top, -1) > floor[src_top]:
                faults.append(f"{path}:{number}: includes {target}: the folder {dst_top}/ stands above {src_top}/")
            if dst_rank == MODULE_LAYER:
                faults.append(f"{path}:{number}: includes {target}: another module's folder ({dst})")
            elif dst_rank > MODULE_LAYER:
                faults.append(f"{path}:{number}: includes {target}: {dst} stands above every module")
            elif dst_rank >= src_rank:
                faults.append(f"{path}:{number}: includes {target}: {dst} is not below {src}")

for line in faults:
    print(line)
sys.exit(1 if faults else 0)
