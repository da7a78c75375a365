#!/usr/bin/env bash
# The consolidated balances against another ledger program, run by hand:
#   data/HRB210/bench/peer.sh [BUILD_DIR]
# Installs the Debian package ledger (for this comparison only; the product never needs it), runs
# hrb210-bench with HRB210_BENCH_PEER, which times the merge proper of the branch's 200,000
# postings into a copy of the company ("figure for the peer: N ms"), prints the merged balance of
# every account that takes postings and writes both journals as a plain-text journal; then times
# `ledger balance` on it and compares the balances to the yen.  Fails loudly when a balance differs
# or our merge is not at least 10 times faster.
set -euo pipefail
build=${1:-build}
bench=$build/bin/hrb210-bench
[ -x "$bench" ] || { echo "peer: no $bench (cmake --build $build --target hrb210-bench)"; exit 2; }
if ! command -v ledger >/dev/null; then
  sudo_=""
  [ "$(id -u)" = 0 ] || sudo_=sudo
  $sudo_ apt-get install -y ledger >/dev/null
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

HRB210_BENCH_PEER="$work/postings.journal" "$bench" | tee "$work/bench.txt" | grep -v '^b: '
ours_ms=$(sed -n 's/^figure for the peer: \([0-9.]*\) ms$/\1/p' "$work/bench.txt")
[ -n "$ours_ms" ] || { echo "peer: FAILED: no figure for our run"; exit 1; }

now_ms() { date +%s%N | awk '{ printf "%.1f", $1 / 1000000 }'; }
t0=$(now_ms)
ledger -f "$work/postings.journal" balance --flat --no-total '^a:' > "$work/ledger.txt"
t1=$(now_ms)
ledger_ms=$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.1f", b - a }')
echo "ledger balance: ${ledger_ms} ms"

sed -n 's/^b: //p' "$work/bench.txt" | sort > "$work/ours.txt"
awk '{ gsub(",", "", $1); if ($1 != 0) print $2, $1 }' "$work/ledger.txt" | sort > "$work/theirs.txt"
if ! diff "$work/ours.txt" "$work/theirs.txt" > "$work/diff.txt"; then
  echo "peer: FAILED: the balances differ"; head -20 "$work/diff.txt"; exit 1
fi
echo "the balances agree ($(wc -l < "$work/ours.txt") accounts)"
ratio=$(awk -v o="$ours_ms" -v l="$ledger_ms" 'BEGIN { printf "%.1f", l / o }')
echo "ours ${ours_ms} ms: ${ratio} times faster than ledger"
awk -v r="$ratio" 'BEGIN { exit !(r >= 10) }' || { echo "peer: FAILED: less than 10 times faster"; exit 1; }
