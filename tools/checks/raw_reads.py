#!/usr/bin/env python3
"""No record of the product is read beside its status.

A keyed file's record is read through `get` and `next` (runtime/files/got.h), whose record is
reached only when the read succeeded.  This lists every call of `read(...)` or `read_next(...)`
with an argument, the reads that fill a record area the caller owns and hand the status beside
it, in the product's code: every folder but runtime/, tools/ and testing/, and but tests,
benchmarks, seeds and scenarios (as layers.py tells them).  A read of a flat file, or of raw
bytes, that must stay so says why on its line or the line before, in a comment that begins
"raw read:".

Run from anywhere: the tree is the git checkout this script lives in.  Exits 1 and lists every
such read.
"""
import os
import re
import subprocess
import sys

TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
NOT_PRODUCT = re.compile(r"^(runtime|tools|testing)/")
TEST_SIDE = re.compile(r"(^|/)(tests?|bench|[^/]*_bench|e2e[^/]*|[^/]*_e2e|seeds?|page2_tests|[^/]*_test\.cpp|"
                       r"[^/]*_bench\.(cpp|h)|bench_[^/]*|seed[^/]*\.cpp)(/|$)")
RAW = re.compile(r"(\.|->)(read|read_next)\(\s*[^)\s]")
REASON = "raw read:"


def files():
    out = subprocess.run(["git", "-C", TOP, "ls-files", "*.cpp", "*.h"], capture_output=True, text=True, check=True)
    for path in out.stdout.split():
        if not NOT_PRODUCT.search(path) and not TEST_SIDE.search(path):
            yield path


def main():
    faults = []
    for path in files():
        with open(os.path.join(TOP, path), encoding="utf-8", errors="replace") as f:
            lines = f.read().split("\n")
        for i, line in enumerate(lines):
            code = line.split("//", 1)[0]
            if not RAW.search(code):
                continue
            if REASON in line or (i > 0 and REASON in lines[i - 1]):
                continue
            faults.append(f"{path}:{i + 1}: {line.strip()}")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} reads fill a record beside their status: read it through get or next "
              f"(runtime/files/got.h), or say why it stays raw (\"// {REASON} ...\")")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
