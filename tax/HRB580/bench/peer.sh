#!/usr/bin/env bash
# The simplified return computation against its plain reference in Python's decimal, run by hand:
#   tax/HRB580/bench/peer.sh [BUILD_DIR] [CASES]
# Runs hrb580-bench over its 1,000,000 generated work areas for our time, writes the first CASES
# of the same areas (default 20,000) with our results (hrb580-bench --dump), lets reference.py
# compute each of them again and compare every result, and prints how many times faster our pass
# is, the reference's time a case scaled to the million.  Fails loudly on the first difference
# or when ours is not at least 10 times faster.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
cases=${2:-20000}
bench=$build/bin/hrb580-bench
[ -x "$bench" ] || { echo "peer: no $bench (cmake --build $build --target hrb580-bench)"; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$bench" | tee "$work/bench.txt"
ours_ms=$(sed -n 's/^hrb580-bench: \([0-9]*\) work areas: computation \([0-9.]*\) ms.*/\2/p' "$work/bench.txt")
count=$(sed -n 's/^hrb580-bench: \([0-9]*\) work areas: computation.*/\1/p' "$work/bench.txt")
[ -n "$ours_ms" ] || { echo "peer: FAILED: no figure for our run"; exit 1; }

"$bench" --dump "$cases" "$work/cases.txt"
python3 "$here/reference.py" "$work/cases.txt" | tee "$work/reference.txt"
us=$(sed -n 's/.* \([0-9.]*\) us a case$/\1/p' "$work/reference.txt")
[ -n "$us" ] || { echo "peer: FAILED: no figure for the reference"; exit 1; }
ratio=$(awk -v o="$ours_ms" -v u="$us" -v n="$count" 'BEGIN { printf "%.0f", u * n / 1000 / o }')
ref_s=$(awk -v u="$us" -v n="$count" 'BEGIN { printf "%.0f", u * n / 1000000 }')
echo "ours ${ours_ms} ms for ${count} work areas, the reference about ${ref_s} s: ${ratio} times faster"
awk -v r="$ratio" 'BEGIN { exit !(r >= 10) }' || { echo "peer: FAILED: less than 10 times faster"; exit 1; }
